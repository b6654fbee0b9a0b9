// A key set aside because SALE.NEW could not be read back (a close, a NO
// SALE, a Cancel Sale) files its lines from what it wrote, and SALE.NEW's
// removal waits in media.mdb until the file is back. The file can come
// back only after that removal found nothing there (a share late with a
// rename, an owner's copy), after a put-back of the databases, or on a
// later day. A NO SALE's one line is like every other's, so only a mark
// kept beside the records of the closes set aside, where a put-back of the
// databases leaves it, tells that file from a sale or a key cut short: the
// mark holds the file's bytes, under a name made of their fingerprint.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/data_directory.h"

// The offset that marks the kept removal of SALE.NEW as the removal of a
// file awaited: once it removes the file, the mark goes with it.
inline constexpr std::int64_t kRemovalOfAwaitedSaleFile = 1;

// The mark of `sale`, written whole and flushed. False when it could not be.
bool KeepSaleFileAwaited(const files::DataDirectory& data, const std::string& sale);

// The mark of `sale` gone: its file is removed.
void ForgetSaleFileAwaited(const files::DataDirectory& data, const std::string& sale);

// Whether the mark of `sale` stands.
bool SaleFileAwaited(const files::DataDirectory& data, const std::string& sale);

// Whether any mark stands.
bool AnySaleFileAwaited(const files::DataDirectory& data);

// SALE.NEW holding exactly the bytes of a mark is removed, then its mark.
// True when removed.
bool RemoveAwaitedSaleFile(const files::DataDirectory& data);
