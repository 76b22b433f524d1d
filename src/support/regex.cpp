#include "support/regex.h"
