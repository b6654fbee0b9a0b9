#include "tests/planted/till_names.h"

namespace planted_day {

const std::vector<std::string>& TillNames() {
  static const std::vector<std::string> names = {
      // The sale, its park and recall, the settings, the lock and the databases.
      "SALE.NEW", "SALE.OLD", "SALE.PRK", "STORAGE.PRK", "STORAGE.RCL", "STORAGE.LCL", "SALE.TELL", "CONFIG.INI",
      "BUTTONS.INF", "SITE.INI",
      "orvex.lock", "DBCLOSED.DAT", "media.mdb", "media.mdb-wal", "media.mdb-shm", "media.mdb-mark", "veldo.mdb",
      "veldo.mdb-wal", "veldo.mdb-shm", "veldo.mdb-mark",
      // The closes' copies.
      "JNL", "JNL/5032026.TXT", "RECEIPT", "RECEIPT/42.txt", "RECEIPT/43.txt", "RECEIPT/44.txt", "RECEIPT/45.txt",
      "RECEIPT/46.txt", "log", "log/5032026.txt",
      // The accounts.
      "TAB", "TAB/TAB5.NEW", "TAB/TAB5.OLD", "TAB/TAB5.BIL", "TAB/5032026.TXT",
      // Parked sales, here and on the storage till's share.
      "STORAGE", "STORAGE/31.txt", "STORAGE/341.txt", "tills", "tills/10.0.0.77", "tills/10.0.0.77/media.mdb",
      "tills/10.0.0.77/IN", "tills/10.0.0.77/STORAGE", "tills/10.0.0.77/STORAGE/341.txt",
      // The reports.
      "reports", "reports/curr_rcpt.txt", "reports/zfin532026.txt", "reports/zplu532026.txt", "OUT/zfin3.txt",
      // The weekday backup beside the data directory.
      "../backup", "../backup/THURSDAY", "../backup/THURSDAY/media.mdb", "../backup/THURSDAY/veldo.mdb",
      "../backup/THURSDAY/TAB", "../backup/THURSDAY/TAB/TAB5.OLD", "../backup/THURSDAY/TAB/5032026.TXT",
      "../backup/.THURSDAY.orvex-tmp-new", "../backup/.THURSDAY.orvex-tmp-old", "../backup/MONDAY",
      "../backup/TUESDAY", "../backup/WEDNESDAY", "../backup/FRIDAY", "../backup/SATURDAY", "../backup/SUNDAY",
      // The intake from the master, and the stock moves handed over to it.
      "IN", "IN/PLU.TXT", "IN/GROUP.TXT", "IN/.PLU.TXT.intake", "IN/.PLU.TXT.taken", "IN/.GROUP.TXT.intake",
      "IN/.GROUP.TXT.taken", "OUT", "OUT/STOCK.TXT", "OUT/MSTOCK.TXT",
      // As the master: what is staged for the other tills, and POS 2's share.
      "NEW", "NEW/POS2", "NEW/POS2/PLU.TXT", "NEW/POS2/MSTOCK.TXT", "NEW/POS3", "NEW/POS4", "NEW/POS4/PLU.TXT",
      "NEW/POS5", "NEW/POS6", "NEW/POS7", "NEW/POS8", "tills/10.0.0.2", "tills/10.0.0.2/media.mdb",
      "tills/10.0.0.2/IN", "tills/10.0.0.2/IN/PLU.TXT", "tills/10.0.0.2/IN/.PLU.TXT.taken", "tills/10.0.0.2/OUT",
      "tills/10.0.0.2/OUT/MSTOCK.TXT",
      // fenmar's daily copies and repair.
      "BACK", "BACK/REPAIR", "BACK/REPAIR/MEDIA532026.MDB", "BACK/REPAIR/VELDO532026.MDB",
      "BACK/REPAIR/.MEDIA532026.MDB.orvex-tmp-part", "BACK/REPAIR/.VELDO532026.MDB.orvex-tmp-part", "cmpmedia.mdb",
      "cmpveldo.mdb", ".media.mdb.orvex-tmp-new", ".veldo.mdb.orvex-tmp-new"};
  return names;
}

}  // namespace planted_day
