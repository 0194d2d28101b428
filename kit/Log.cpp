#include "kit/Log.h"

namespace merk::kit {

// Messages below critical are off unless the logging rules switch them on.
Q_LOGGING_CATEGORY(lcMerkflunder, "merkflunder", QtCriticalMsg)

} // namespace merk::kit
