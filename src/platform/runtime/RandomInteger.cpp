/*
 * Derives the default process value from the process id, multiplied modulo 2^32.
 */
#include "platform/runtime/RandomInteger.h"

#include <unistd.h>

namespace griv::runtime {

RandomInteger::RandomInteger() : processValue_(static_cast<std::uint32_t>(::getpid()) * 2'654'435'761u) {}

}  // namespace griv::runtime
