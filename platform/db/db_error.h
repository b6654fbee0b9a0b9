// Errors of the database layer. Each carries the number that the DAO/Jet
// engine gives the same failure, so callers can test for the case the
// documents name (3022 for a duplicate key) without parsing messages.
#pragma once

#include <stdexcept>
#include <string>

namespace db {

namespace error_code {
inline constexpr int kGeneral = 3000;
inline constexpr int kUpdateWithoutEdit = 3020;   // a field set, or Update, without AddNew or Edit
inline constexpr int kNoCurrentRecord = 3021;     // at BOF or EOF
inline constexpr int kDuplicateKey = 3022;        // a unique index refused the row
inline constexpr int kFileNotFound = 3024;
inline constexpr int kDiskError = 3043;           // an I/O error, a full disk
inline constexpr int kCorrupt = 3049;             // the file is damaged
inline constexpr int kLocked = 3051;              // another program holds the file
inline constexpr int kTableNotFound = 3078;
inline constexpr int kTableExists = 3010;
inline constexpr int kFieldTooSmall = 3163;       // a text longer than the field's size
inline constexpr int kFieldNotUpdatable = 3164;   // a counter changed by Edit
inline constexpr int kRecordDeleted = 3167;
inline constexpr int kFieldExists = 3191;
inline constexpr int kInvalidOperation = 3219;
inline constexpr int kItemNotFound = 3265;        // no field of that name
inline constexpr int kFieldIndexed = 3280;        // a field in an index cannot be deleted
inline constexpr int kNotADatabase = 3343;        // "Unrecognized database format"
inline constexpr int kNumericOverflow = 3349;
inline constexpr int kDataTypeConversion = 3421;
}  // namespace error_code

class DbError : public std::runtime_error {
 public:
  DbError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

}  // namespace db
