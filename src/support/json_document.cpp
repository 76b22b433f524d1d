#include "support/json_document.h"
