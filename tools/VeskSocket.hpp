// A TCP client that logs in to the project's server (a command code and a greeting, "OK"
// back) and then sends and receives little-endian integers and UTF-8 strings on the same
// connection. Every call blocks, but never longer than the time-out.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

struct CommandID {
    static constexpr int ERROR = 1000;
    static constexpr int LOGIN = 1001;
    static constexpr int EXIT = 1002;
    static constexpr int GETPDB = 1003;
    static constexpr int OTHER_USERS = 1004;
    static constexpr int ACCEPT = 1005;
    static constexpr int GETPDB_AGAIN = 1006;
};

class VeskSocket {
public:
    // Settings (preferences) of the server this client talks to.
    static constexpr const char* kAddressKey = "loginServerAddress";
    static constexpr const char* kPortKey = "loginServerPort";
    static constexpr const char* kClientTagKey = "loginClientTag";
    static constexpr const char* kDefaultAddress = "127.0.0.1";
    static constexpr int kDefaultPort = 5000;
    static constexpr const char* kDefaultClientTag = "BRMV";

    // Connects to a numeric IPv4 address and logs in; UIData::loginSucess tells whether the
    // server answered "OK". A host name, a refused connection, a silent server or a reply cut
    // short all end in false, with the reason in the debug log.
    static void SocketConnection(const std::string& LocalIP, int LocalPort);
    // The same, to the address and port of the settings.
    static void SocketConnection();
    static void Close();
    static bool IsConnected();

    // False when the connection is gone or the bytes could not all be sent in time.
    static bool Send(std::int16_t data);
    static bool Send(std::int32_t data);
    static bool Send(std::int64_t data);
    static bool Send(const std::string& data);

    // Bytes that do not arrive before the server closes or the time-out stay 0.
    static std::string ReceiveString(int length);
    static std::int16_t ReceiveShort();
    static std::int32_t ReceiveInt();
    static std::int64_t ReceiveLong();

    // How long a connect, a send or a receive may wait.
    static inline std::chrono::milliseconds timeout{5000};
};
