#pragma once

namespace platform {

// The kind of device a build is for. A phone build (Android, or a desktop build configured with
// HM_NO_DESKTOP so that the phone's paths compile and run on a machine without the NDK) leaves
// through the system rather than a Quit button, starts on the touch rig and draws at the phone's
// quality. Code above the platform asks here instead of testing the compiler's platform macros.
struct BuildTarget {
#if defined(__ANDROID__) || defined(HM_PHONE_BUILD)
    static constexpr bool kPhone = true;
#else
    static constexpr bool kPhone = false;
#endif
};

}  // namespace platform
