// The linker orders global constructors by file, and in reverse. Objects whose order matters say
// so with [[gnu::init_priority]]: the lowest is built first and destroyed last, and every object
// without a priority lives inside those that have one. The C++ runtime's own objects have none,
// so an object with a priority must not throw while it is built, even to catch it again.
#pragma once

inline constexpr int runtimeLoadOrder = 101;
inline constexpr int moduleLoadOrder = 102;
