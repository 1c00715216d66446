/*
 * Clears CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH from this thread's effective capability set
 * through the raw capget and capset system calls, leaving the permitted and inheritable sets as
 * they were.
 */
#include "support/file_modes.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

void ObeyFileModes() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    ASSERT_EQ(syscall(SYS_capget, &header, data), 0);
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        data[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
    ASSERT_EQ(syscall(SYS_capset, &header, data), 0);
}
