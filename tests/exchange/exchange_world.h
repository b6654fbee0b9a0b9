// The master till and the other tills it serves, as data directories on
// this machine: the master's own, and one folder per other till under the
// master's TILLS_ROOT. Each test starts from a fresh set.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "app/till.h"
#include "common/media_tables.h"
#include "common/veldo_tables.h"
#include "exchange/master_distribution.h"
#include "platform/basic/clock.h"
#include "platform/db/recordset.h"
#include "platform/devices/ping.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace exchange_test {

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in a folder, sorted; none when it is missing.
inline std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// One run of the master's program on the world's data directory.
struct MasterProgram {
  MasterProgram(const files::DataDirectory& data, const std::filesystem::path& tills_root, basic::TestClock& clock,
                devices::FakePinger& pinger)
      : till(data, clock, TillServices{printers, spooler, &pinger}) {
    till.site = files::SiteSettings::FromText("TILLS_ROOT=" + tills_root.string());
    till.OpenDatabases();
  }
  print::TestPrinterBackend printers{{"Receipt Printer"}};
  print::RecordingSpooler spooler;
  Till till;
  std::set<std::string> refused_addresses;

  PassOutcome Pass(const BatchStepHook& after_step = {}, const DeliveryStepHook& after_delivery_step = {}) {
    return DistributeToTills(till, refused_addresses, after_step, after_delivery_step);
  }
};

class ExchangeWorld {
 public:
  ExchangeWorld() {
    clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
    common_test::CopyOfFreshDatabases(dir.data());
  }

  std::filesystem::path TillsRoot() const { return dir.path("tills"); }
  // The data directory of the till at `address`, made on first use as a
  // till's is installed (its IN, OUT and media.mdb: no mount here).
  std::filesystem::path TillFolder(const std::string& address) const {
    const std::filesystem::path folder = TillsRoot() / address;
    if (!std::filesystem::exists(folder / "media.mdb")) {
      std::filesystem::create_directories(folder / "IN");
      std::filesystem::create_directories(folder / "OUT");
      WriteFile(folder / "media.mdb", "");
    }
    return folder;
  }
  std::string Master(const std::string& path) const { return dir.Read(path); }
  bool MasterHas(const std::string& path) const { return dir.Exists(path); }

  std::unique_ptr<MasterProgram> Start() {
    return std::make_unique<MasterProgram>(dir.data(), TillsRoot(), clock, pinger);
  }

  // irc row k: active and at `address`.
  static void SetTill(Till& till, int k, bool active, const std::string& address) {
    db::Recordset irc = till.media().OpenRecordset(kIrcTable);
    for (int row = 1; row < k; ++row) irc.MoveNext();
    irc.Edit();
    irc.SetField("active", active);
    irc.SetField("ip", address);
    irc.Update();
  }

  static void AddProduct(Till& till, double id, float soh) {
    db::Recordset products = till.veldo().OpenRecordset(kProductsTable);
    products.AddNew();
    products.SetField("PRODUCTID", id);
    products.SetField("ProductName", "ITEM " + std::to_string(static_cast<long long>(id)));
    products.SetField("soh", soh);
    products.Update();
  }

  static std::string Soh(Till& till, double id) {
    db::Recordset products = till.veldo().OpenRecordset(kProductsTable);
    products.FindFirst("PRODUCTID", db::CompareOp::Equal, basic::Variant(id));
    return products.NoMatch() ? "missing" : products.Field("soh").ToString();
  }

  common_test::TempDataDir dir;
  basic::TestClock clock;
  devices::FakePinger pinger;
};

}  // namespace exchange_test
