// The desktop address input's constructor.
#include "model/InputURL.hpp"

namespace UI {

InputURL::InputURL()
    : s("https://www.rcsb.org/pdb/download/downloadFile.do?fileFormat=pdb&compression=NO&structureId=") {}

}  // namespace UI
