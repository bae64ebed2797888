#include "cItemQjActivity.h"

TItemQjActivity::TItemQjActivity() = default;
