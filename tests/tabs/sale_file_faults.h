// A disk that fails the till's writes of SALE.NEW after their bytes reached
// it: the sync of an append fails, and so may the cut back after it, as a
// failing disk or a share that drops its connection leaves them. The
// program is told its write failed; what is on the disk decides.
#pragma once

namespace sale_test {

// The next `syncs` syncs of SALE.NEW fail, and the next `cuts` cuts back of
// it. Both 0: the disk works again.
void FailSaleFileWrites(int syncs, int cuts);

}  // namespace sale_test
