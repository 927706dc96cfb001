#pragma once
// The field reflection is platform/fields/fields.hpp; this name stays while code written before the
// move still includes it.
#include "platform/fields/fields.hpp"
