#pragma once

// CITYROAM_ADDRESS_SANITIZED is 1 in a build under AddressSanitizer (GCC or clang), else 0:
// such a build must leave every heap block and every teardown where the sanitizer sees them.
#if defined(__SANITIZE_ADDRESS__)
#define CITYROAM_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CITYROAM_ADDRESS_SANITIZED 1
#endif
#endif
#ifndef CITYROAM_ADDRESS_SANITIZED
#define CITYROAM_ADDRESS_SANITIZED 0
#endif
