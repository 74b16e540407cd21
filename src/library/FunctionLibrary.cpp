#include "library/FunctionLibrary.h"

namespace mivaro {

LibraryFunction SampleFunction() {
    return {"正比例函数", 2, "a3xE", "-", ""};
}

} // namespace mivaro
