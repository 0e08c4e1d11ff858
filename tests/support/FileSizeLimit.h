#pragma once

#include <sys/resource.h>

namespace wz::test {

// Makes every write past `bytes` fail, as on a full disk: the file-size limit holds for root
// too. Restored when the guard goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_ {};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace wz::test
