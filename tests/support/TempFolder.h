#pragma once

#include <string>

namespace testing_support {

// A folder of its own under the system's temporary folder (mkdtemp), removed with everything in
// it when the test is done, so that checkouts running the same test at once never share one.
// path() is empty when the folder could not be made.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace testing_support
