// A static configuration with one number: the divisor each bond builder takes its work by.
#pragma once

#include <string>

namespace UI {

class FunctionConfig {
public:
    static inline int number = 1;
    static inline std::string id;
    static inline std::string port;

    static void Reset() {
        number = 1;
        id.clear();
        port.clear();
    }
};

}  // namespace UI
