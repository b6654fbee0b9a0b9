// The front end's tests run the till with its real CUPS printers; they must
// not meet the queues of the machine they run on (a default queue would
// print and bill where a test expects no printer). Each test program talks
// to a CUPS of its own: a socket in a fresh folder where no scheduler
// listens, so it has no queues and no default.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace gui_test {

class PrinterSetOfItsOwn {
public:
    PrinterSetOfItsOwn() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-no-cups-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        ::setenv("CUPS_SERVER", (folder_ / "cups.sock").c_str(), 1);
        // A default named outside CUPS would be asked for by name.
        ::unsetenv("PRINTER");
        ::unsetenv("LPDEST");
    }
    ~PrinterSetOfItsOwn() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    PrinterSetOfItsOwn(const PrinterSetOfItsOwn&) = delete;
    PrinterSetOfItsOwn& operator=(const PrinterSetOfItsOwn&) = delete;

private:
    std::filesystem::path folder_ = std::filesystem::temp_directory_path() / "orvex-no-cups";
};

}  // namespace gui_test
