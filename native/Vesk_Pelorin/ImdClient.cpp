// IMD v2 client: connection with retries, handshake with byte-order detection, a poll loop that
// reads frames and writes queued commands.
#include "ImdClient.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace pelorin {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as "wait forever": a deadline passed 5 ms ago
// must give 0, not -5.
int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

// One read resets the whole counter, so three signals in a row need one drain. The descriptor is
// non-blocking, so with nothing pending the read fails at once and the result can be ignored.
void Drain(int fd) {
    uint64_t count;
    [[maybe_unused]] ssize_t r = read(fd, &count, sizeof count);
}

// An event counter, not a pipe: writing to it never raises SIGPIPE in the host program.
void Signal(int fd) {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t w = write(fd, &one, sizeof one);
}

// Waits until `fd` has `events` or the wake event is signalled. 1: fd ready; 0: timed out;
// -1: woken (stop asked) or error.
int WaitFor(int fd, short events, int wake, int milliseconds) {
    pollfd fds[2] = {{fd, events, 0}, {wake, POLLIN, 0}};
    for (;;) {
        int r = poll(fds, 2, milliseconds);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) return 0;
        // Checked before the socket, so a stop wins when both are ready. The wake event is not
        // drained here and stays signalled for later waits.
        if (fds[1].revents) return -1;
        return 1;
    }
}

// The time limit covers the whole buffer, not each send. The wake event is not watched, so a stop
// asked meanwhile waits until the data is out or the limit has passed.
bool SendAll(int fd, const unsigned char* data, size_t size, int milliseconds) {
    auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (size > 0) {
        ssize_t w = send(fd, data, size, MSG_NOSIGNAL);
        if (w > 0) {
            data += w;
            size -= static_cast<size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, MillisecondsLeft(deadline)) <= 0) return false;
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace

ImdClient::ImdClient(ImdClientOptions options) : options_(options) {}

ImdClient::~ImdClient() { Stop(); }

// Only stores the target. A running session works on its own copies of host and port, so a change
// takes effect at the next Start.
void ImdClient::Init(std::string host, int port) {
    std::lock_guard lock(mutex_);
    host_ = std::move(host);
    port_ = port;
}

int ImdClient::Start() {
    // Comes first because assigning to a std::thread that is still joinable terminates the
    // program. It also means that a Start refused below has already ended the earlier session.
    Stop();
    std::string host;
    int port;
    {
        std::lock_guard lock(mutex_);
        host = host_;
        port = port_;
    }
    if (port < 1 || port > 65535) {
        SetStatus("Port " + std::to_string(port) + " is outside 1..65535");
        return -1;
    }
    if (host.empty() || host.size() > 255) {
        SetStatus("No server host given");
        return -1;
    }
    int wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake < 0) {
        SetStatus(std::string("Cannot start the client: ") + std::strerror(errno));
        return -1;
    }
    {
        // Everything from the last session is cleared before the new thread exists, so old
        // positions or queued commands cannot leak into the new one.
        std::lock_guard lock(mutex_);
        wake_ = wake;
        paused_ = false;
        positions_.clear();
        energies_ = {};
        forces_.clear();
        outbox_.clear();
        status_ = "Connecting to " + host + ":" + std::to_string(port);
    }
    // Must be cleared before the thread is created; otherwise the loop in Connect would see the
    // previous stop and give up at once.
    stopping_ = false;
    thread_ = std::thread(&ImdClient::Run, this, host, port, wake);
    return 0;
}

int ImdClient::Stop() {
    // A thread whose Run has already returned is still joinable, so a session ended by the server
    // is also joined here, its event descriptor is closed, and the result is 0. Start and Stop use
    // thread_ without the mutex, so they must not be called concurrently.
    if (!thread_.joinable()) return 1;
    // The flag is set before the wake, so the woken thread finds it. The join runs without the
    // mutex, which the network thread needs in order to finish, and the descriptor is closed only
    // after the join because the thread polls it until then.
    stopping_ = true;
    Wake();
    thread_.join();
    std::lock_guard lock(mutex_);
    close(wake_);
    wake_ = -1;
    return 0;
}

void ImdClient::Wake() {
    std::lock_guard lock(mutex_);
    if (wake_ >= 0) Signal(wake_);
}

bool ImdClient::IsConnected() const { return connected_; }

int ImdClient::NbParticles() const {
    std::lock_guard lock(mutex_);
    // Three floats per particle. The count is 0 until the first frame arrives, and the last frame
    // stays readable after a disconnect until the next Start.
    return static_cast<int>(positions_.size() / 3);
}

int ImdClient::GetPositions(float* out, int n) const {
    if (!out || n <= 0) return 0;
    std::lock_guard lock(mutex_);
    // The caller provides room for 3 * n floats. With 1000 particles and n = 400, m is 400 and
    // 1200 floats are copied; with no frame yet, m is 0 and nothing is written.
    int m = std::min(n, static_cast<int>(positions_.size() / 3));
    std::copy_n(positions_.data(), 3 * static_cast<size_t>(m), out);
    return m;
}

IMDEnergies ImdClient::Energies() const {
    std::lock_guard lock(mutex_);
    return energies_;
}

void ImdClient::Pause() {
    std::lock_guard lock(mutex_);
    // Pause and Play send the same message, so paused_ alone decides which of them may send. It
    // records what this client asked for; Pause messages from the server do not change it.
    if (!connected_ || paused_) return;
    paused_ = true;
    unsigned char header[kHeaderSize];
    WriteHeader(header, ImdType::Pause, 0);
    QueueLocked(header, sizeof header);
}

void ImdClient::Play() {
    std::lock_guard lock(mutex_);
    if (!connected_ || !paused_) return;
    paused_ = false;
    unsigned char header[kHeaderSize];
    WriteHeader(header, ImdType::Pause, 0);
    QueueLocked(header, sizeof header);
}

bool ImdClient::Paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void ImdClient::SetForces(int n, const int32_t* atoms, const float* forces) {
    if (n <= 0 || !atoms || !forces) return;
    std::lock_guard lock(mutex_);
    if (!connected_) return;
    // Before the first frame this is 0, so every atom index is refused until coordinates have
    // arrived.
    const int32_t particles = static_cast<int32_t>(positions_.size() / 3);
    std::vector<int32_t> released;
    std::string refused;
    bool changed = false;
    for (int k = 0; k < n; ++k) {
        int32_t atom = atoms[k];
        std::array<float, 3> f{forces[3 * k], forces[3 * k + 1], forces[3 * k + 2]};
        // A bad entry is skipped and the rest of the call still applies. When several are refused,
        // the status keeps the last one.
        if (atom < 0 || atom >= particles) {
            refused = "Force on atom " + std::to_string(atom) + " not sent: the simulation has " +
                      std::to_string(particles) + " particles";
            continue;
        }
        if (!std::isfinite(f[0]) || !std::isfinite(f[1]) || !std::isfinite(f[2])) {
            refused = "Force on atom " + std::to_string(atom) + " not sent: not a finite vector";
            continue;
        }
        if (f[0] == 0 && f[1] == 0 && f[2] == 0) {
            // Only an atom that had a force counts as released, so repeating a zero vector for a
            // free atom queues no message.
            if (forces_.erase(atom)) released.push_back(atom);
        } else {
            forces_[atom] = f;
            changed = true;
        }
    }
    if (!refused.empty()) status_ = refused;
    if (changed || !released.empty()) QueueForcesLocked(released);
}

void ImdClient::ResetForces() {
    std::lock_guard lock(mutex_);
    // With no session there is nobody to tell, so the map is simply emptied. When connected, each
    // held atom is sent once with a zero force; with none held, a message of count 0 still goes
    // out.
    if (!connected_) {
        forces_.clear();
        return;
    }
    std::vector<int32_t> released;
    for (auto& [atom, f] : forces_) released.push_back(atom);
    forces_.clear();
    QueueForcesLocked(released);
}

std::map<int32_t, std::array<float, 3>> ImdClient::Forces() const {
    std::lock_guard lock(mutex_);
    return forces_;
}

// The whole map, plus a zero force for each atom released since the last send, so that the
// server stops pulling on it even if it keeps the last forces it was given.
void ImdClient::QueueForcesLocked(const std::vector<int32_t>& released) {
    const size_t count = forces_.size() + released.size();
    // Layout: header, then all the indices, then all the vectors. Two held forces and one released
    // atom give count 3, a size of 8 + 16 * 3 = 56 bytes, and vectors starting at 8 + 4 * 3 = 20.
    std::vector<unsigned char> message(kHeaderSize + 16 * count);
    WriteHeader(message.data(), ImdType::Mdcomm, static_cast<int32_t>(count));
    unsigned char* indices = message.data() + kHeaderSize;
    unsigned char* values = indices + 4 * count;
    size_t k = 0;
    auto put = [&](int32_t atom, const std::array<float, 3>& f) {
        // Payload words follow the server's byte order, unlike the header, which is in network
        // order.
        StorePeerInt(indices + 4 * k, atom, swapped_);
        for (int c = 0; c < 3; ++c) StorePeerFloat(values + 12 * k + 4 * c, f[c], swapped_);
        ++k;
    };
    // Released atoms go first, so an atom released and set again within one call has its real
    // force last in the message.
    for (int32_t atom : released) put(atom, {0, 0, 0});
    for (auto& [atom, f] : forces_) put(atom, f);
    QueueLocked(message.data(), message.size());
}

// The caller holds mutex_, which is not recursive. Whole messages are appended under one lock, so
// two commands cannot interleave their bytes; the signal cuts short the poll in Serve.
void ImdClient::QueueLocked(const unsigned char* bytes, size_t size) {
    outbox_.insert(outbox_.end(), bytes, bytes + size);
    if (wake_ >= 0) Signal(wake_);
}

std::string ImdClient::Status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void ImdClient::SetStatus(std::string text) {
    std::lock_guard lock(mutex_);
    status_ = std::move(text);
}

void ImdClient::Run(std::string host, int port, int wake) {
    int fd = Connect(host, port, wake);
    if (fd >= 0) {
        if (Handshake(fd, wake)) {
            SetStatus("Connected to " + host + ":" + std::to_string(port));
            // Set only after the handshake has fixed swapped_, since the command methods test this
            // flag and then write payloads in that byte order.
            connected_ = true;
            bool stopAsked = Serve(fd, wake);
            connected_ = false;
            // When Serve returns false it has already set the reason as the status, which must not
            // be overwritten.
            if (stopAsked) SetStatus("Disconnected");
        }
        close(fd);
    }
}

// Returns a connected non-blocking socket, or -1. Failed attempts are repeated about every 200 ms
// until the window closes, with the name resolved again each round; a name that does not resolve
// ends the attempt at once.
int ImdClient::Connect(const std::string& host, int port, int wake) {
    const auto deadline = Clock::now() + options_.connectWindow;
    const std::string service = std::to_string(port);
    std::string lastError = "no address";
    while (!stopping_) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        int gai = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
        if (gai != 0) {
            SetStatus("Cannot resolve " + host + ": " + gai_strerror(gai));
            return -1;
        }
        for (addrinfo* a = found; a && !stopping_; a = a->ai_next) {
            int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
            if (fd < 0) continue;
            int r = connect(fd, a->ai_addr, a->ai_addrlen);
            // A non-blocking connect reports its outcome later: the socket turns writable on
            // success and on failure alike, and SO_ERROR tells which. Each address gets at most a
            // second.
            if (r != 0 && errno == EINPROGRESS && WaitFor(fd, POLLOUT, wake, 1000) == 1) {
                int error = 0;
                socklen_t size = sizeof error;
                getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
                r = error == 0 ? 0 : -1;
                // Put back into errno so that the strerror below names the real cause.
                errno = error;
            }
            if (r == 0) {
                freeaddrinfo(found);
                int one = 1;
                // Sends small command messages at once instead of holding them back to be merged
                // with later data.
                setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                return fd;
            }
            lastError = std::strerror(errno);
            close(fd);
        }
        freeaddrinfo(found);
        if (Clock::now() >= deadline) break;
        SetStatus("Waiting for " + host + ":" + service + " (" + lastError + ")");
        // The wake event fills both slots, which makes this a 200 ms sleep that a stop can
        // interrupt: 0 after the full time, -1 when woken.
        if (WaitFor(wake, POLLIN, wake, 200) != 0) break;
    }
    if (!stopping_) SetStatus("Cannot connect to " + host + ":" + service + ": " + lastError);
    return -1;
}

bool ImdClient::Handshake(int fd, int wake) {
    const auto deadline = Clock::now() + options_.handshakeTimeout;
    unsigned char header[kHeaderSize];
    size_t got = 0;
    // TCP may deliver the eight bytes in pieces, so they are collected until complete, under one
    // deadline for all of them.
    while (got < sizeof header) {
        int ready = WaitFor(fd, POLLIN, wake, MillisecondsLeft(deadline));
        if (ready < 0) return false;
        if (ready == 0) {
            SetStatus("The server sent no handshake");
            return false;
        }
        ssize_t r = recv(fd, header + got, sizeof header - got, 0);
        if (r == 0) {
            SetStatus("The server closed the connection during the handshake");
            return false;
        }
        if (r < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            SetStatus(std::string("Handshake failed: ") + std::strerror(errno));
            return false;
        }
        got += static_cast<size_t>(r);
    }
    if (static_cast<int32_t>(FromBig(LoadRaw32(header))) != static_cast<int32_t>(ImdType::Handshake)) {
        SetStatus("The server did not start with a handshake");
        return false;
    }
    // The version travels in the server's own byte order, which tells ours apart from it.
    uint32_t version = LoadRaw32(header + 4);
    bool swapped;
    // On a little-endian host, bytes 02 00 00 00 load as 2 and need no swap; bytes 00 00 00 02
    // load as 0x02000000, which Swap32 turns into 2, so payloads are swapped.
    if (version == static_cast<uint32_t>(kImdVersion)) {
        swapped = false;
    } else if (Swap32(version) == static_cast<uint32_t>(kImdVersion)) {
        swapped = true;
    } else {
        SetStatus("The server speaks IMD version " + std::to_string(static_cast<int32_t>(FromBig(version))) +
                  ", not 2");
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        swapped_ = swapped;
    }
    unsigned char go[kHeaderSize];
    WriteHeader(go, ImdType::Go, 0);
    // Sent directly because Serve, which empties the outbox, is not running yet.
    if (!SendAll(fd, go, sizeof go, 1000)) {
        SetStatus("Could not answer the handshake");
        return false;
    }
    return true;
}

// True when the session ended because a stop was asked, false when the server or the stream
// ended it.
bool ImdClient::Serve(int fd, int wake) {
    // Both buffers belong to the network thread, so sending and parsing need no lock on them.
    // input holds received bytes, of which the first consumed ones are already parsed.
    std::vector<unsigned char> input;
    std::vector<unsigned char> output;
    size_t consumed = 0;
    unsigned char chunk[65536];
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            output.insert(output.end(), outbox_.begin(), outbox_.end());
            outbox_.clear();
        }
        if (stopping_) {
            // What was asked before the stop still goes out, then the goodbye.
            unsigned char header[kHeaderSize];
            WriteHeader(header, ImdType::Disconnect, 0);
            // Appended behind whatever is left of a partly sent message, so the server still sees
            // whole messages in order.
            output.insert(output.end(), header, header + kHeaderSize);
            SendAll(fd, output.data(), output.size(), 500);
            // Closing with frames still unread would reset the connection and could lose the
            // goodbye: end our side, then read until the server closes (or briefly wait).
            shutdown(fd, SHUT_WR);
            const auto deadline = Clock::now() + std::chrono::milliseconds(500);
            pollfd p{fd, POLLIN, 0};
            // Ends when the server closes, when an error occurs or when the 500 ms are used up, so
            // a server that keeps sending cannot hold up Stop.
            while (poll(&p, 1, MillisecondsLeft(deadline)) > 0 && recv(fd, chunk, sizeof chunk, 0) > 0) {
            }
            return true;
        }
        // POLLOUT is asked for only with data to send: an idle socket is nearly always writable,
        // and poll would return at once on every pass.
        pollfd fds[2] = {{fd, static_cast<short>(POLLIN | (output.empty() ? 0 : POLLOUT)), 0},
                         {wake, POLLIN, 0}};
        int r = poll(fds, 2, 200);
        if (r < 0 && errno != EINTR) {
            SetStatus(std::string("Connection failed: ") + std::strerror(errno));
            return false;
        }
        if (r <= 0) continue;
        // Without this the event stays readable and poll no longer waits. No command is lost,
        // because bytes are queued before the signal and the outbox is read again at the top of
        // the loop.
        if (fds[1].revents) Drain(wake);
        if (fds[0].revents & POLLOUT) {
            ssize_t w = send(fd, output.data(), output.size(), MSG_NOSIGNAL);
            if (w < 0 && errno != EAGAIN && errno != EINTR) {
                SetStatus(std::string("The connection broke: ") + std::strerror(errno));
                return false;
            }
            // A send may take only part of the buffer; the rest stays in front for the next pass.
            if (w > 0) output.erase(output.begin(), output.begin() + w);
        }
        // Hang-ups and errors also go through recv, which hands over remaining data first and then
        // reports the end or the error.
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            ssize_t got = recv(fd, chunk, sizeof chunk, 0);
            if (got == 0) {
                SetStatus(input.size() > consumed ? "The server closed the connection in the middle of a message"
                                                  : "The server closed the connection");
                return false;
            }
            if (got < 0) {
                if (errno == EAGAIN || errno == EINTR) continue;
                SetStatus(std::string("The connection broke: ") + std::strerror(errno));
                return false;
            }
            input.insert(input.end(), chunk, chunk + got);
            if (!Parse(input, consumed)) return false;
            // Parsed bytes are dropped when nothing is left over, or once they exceed 1 MiB.
            // Erasing after every message would move the unparsed tail each time.
            if (consumed > 0 && consumed == input.size()) {
                input.clear();
                consumed = 0;
            } else if (consumed > (1u << 20)) {
                input.erase(input.begin(), input.begin() + static_cast<long>(consumed));
                consumed = 0;
            }
        }
    }
}

bool ImdClient::Parse(std::vector<unsigned char>& input, size_t& consumed) {
    bool swapped;
    {
        std::lock_guard lock(mutex_);
        swapped = swapped_;
    }
    for (;;) {
        const size_t available = input.size() - consumed;
        // An incomplete message is not an error: consumed stays at its start, and its header is
        // read again when more bytes have come.
        if (available < static_cast<size_t>(kHeaderSize)) return true;
        const unsigned char* p = input.data() + consumed;
        const int32_t type = static_cast<int32_t>(FromBig(LoadRaw32(p)));
        const int32_t length = static_cast<int32_t>(FromBig(LoadRaw32(p + 4)));
        const unsigned char* payload = p + kHeaderSize;
        switch (static_cast<ImdType>(type)) {
        case ImdType::Energies: {
            if (length != 1) {
                SetStatus("Energies message with length " + std::to_string(length));
                return false;
            }
            if (available < static_cast<size_t>(kHeaderSize + kEnergiesSize)) return true;
            IMDEnergies e;
            e.tstep = PeerInt(payload, swapped);
            // Walks the nine floats as one run, which relies on the struct keeping them adjacent
            // and in wire order. The last is read at payload offset 4 + 4 * 8 = 36, which ends the
            // 40-byte record.
            float* fields = &e.T;
            for (int k = 0; k < 9; ++k) fields[k] = PeerFloat(payload + 4 + 4 * k, swapped);
            {
                std::lock_guard lock(mutex_);
                energies_ = e;
            }
            consumed += kHeaderSize + kEnergiesSize;
            break;
        }
        case ImdType::Fcoords: {
            // Must precede the size computation: a negative length would become a huge size_t, and
            // a corrupt one would make the client buffer endlessly. The default limit allows
            // frames of up to 120,000,008 bytes.
            if (length < 0 || length > options_.maxParticles) {
                SetStatus("Coordinates message with " + std::to_string(length) + " particles");
                return false;
            }
            const size_t size = kHeaderSize + 12 * static_cast<size_t>(length);
            if (available < size) return true;
            // Decoded outside the lock into a private buffer. A frame with a bad value is dropped
            // as a whole, and readers keep the previous one.
            incoming_.resize(3 * static_cast<size_t>(length));
            for (size_t k = 0; k < incoming_.size(); ++k) {
                incoming_[k] = PeerFloat(payload + 4 * k, swapped);
                if (!std::isfinite(incoming_[k])) {
                    SetStatus("Coordinates of particle " + std::to_string(k / 3) + " are not finite");
                    return false;
                }
            }
            {
                std::lock_guard lock(mutex_);
                // Swapping takes the same short time for any frame size, and the old buffer's
                // memory is reused for the next frame.
                positions_.swap(incoming_);
            }
            consumed += size;
            break;
        }
        case ImdType::Disconnect:
        case ImdType::Kill:
            SetStatus("The server ended the session");
            return false;
        case ImdType::IoError:
            SetStatus("The server reported an I/O error");
            return false;
        case ImdType::Go:
        case ImdType::Pause:
        case ImdType::Trate:
            // Treated as a bare header; the length field is ignored.
            consumed += kHeaderSize;
            break;
        // The payload size of such a message is not known here, so the next header could not be
        // found and the session ends. Handshake and Mdcomm also land here.
        default:
            SetStatus("Unexpected message type " + std::to_string(type) + " from the server");
            return false;
        }
    }
}

}  // namespace pelorin
