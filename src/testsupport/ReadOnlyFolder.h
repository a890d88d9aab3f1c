// A folder made read-only for a test, also when the tests run as root.
#pragma once

#include <linux/capability.h>

#include <string>

namespace lindar {

// While alive, the folder has mode 0555 and the calling thread obeys file modes: as root it gives up the
// capabilities that override them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) from its effective set. The
// destructor takes them back and gives the folder mode 0755 again.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::string FPath;
    __user_cap_data_struct FSaved[_LINUX_CAPABILITY_U32S_3]{};
};

}  // namespace lindar
