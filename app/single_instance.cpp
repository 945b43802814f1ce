#include "app/single_instance.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace voltrane {

namespace {

// A request is the line "forward", or "forward TOKEN" with the start's activation token.
constexpr char kRequest[] = "forward";
constexpr char kAnswer[] = "ok\n";
// A first program still starting (its start-up read waits for the mouse) listens within this time.
constexpr int kAskForMs = 5000;
constexpr int kRetryMs = 100;
// A caller that sends more than this without ending its line is not a later start.
constexpr qsizetype kLongestRequest = 4096;

// The socket's file for `name`, as a socket address; none when the path does not fit one.
std::optional<sockaddr_un> addressOf(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return address;
}

QByteArray socketPath(const QString& name) {
    return QFile::encodeName(QDir(QDir::tempPath()).filePath(name));
}

bool connectTo(int fd, const sockaddr_un& address) {
    return ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// Whether `fd` is readable (or writable) within `ms` milliseconds.
bool ready(int fd, short events, int ms) {
    pollfd wait{fd, events, 0};
    return ms > 0 && ::poll(&wait, 1, ms) == 1;
}

// Sends `request` on the connected `fd` and reads the first line of the answer, within the time `clock`
// has left of kAskForMs; true when it says "ok".
bool exchange(int fd, const QByteArray& request, const QElapsedTimer& clock) {
    auto left = [&clock] { return kAskForMs - static_cast<int>(clock.elapsed()); };
    for (qsizetype sent = 0; sent < request.size();) {
        if (!ready(fd, POLLOUT, left())) return false;
        const ssize_t wrote = ::send(fd, request.constData() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (wrote < 0 && errno != EINTR && errno != EAGAIN) return false;
        if (wrote > 0) sent += wrote;
    }
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < kLongestRequest) {
        if (!ready(fd, POLLIN, left())) return false;
        char bytes[64];
        const ssize_t got = ::recv(fd, bytes, sizeof bytes, 0);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) break;
        if (got > 0) answer.append(bytes, got);
    }
    return answer.startsWith("ok");
}

// Asks the program listening on `name` to come forward with `token`; true when it answered.
bool askForward(const QString& name, const QString& token) {
    const QByteArray request =
        (token.isEmpty() ? QByteArray(kRequest) : kRequest + (' ' + token.toUtf8())) + '\n';
    const std::optional<sockaddr_un> address = addressOf(socketPath(name));
    if (!address) return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kAskForMs) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return false;
        if (connectTo(fd, *address)) {
            const bool answered = exchange(fd, request, clock);
            ::close(fd);
            return answered;
        }
        ::close(fd);
        QThread::msleep(kRetryMs);
    }
    return false;
}

QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path& programDir,
                               const std::function<QString()>& activationToken)
    : m_lock(programDir) {
    const QString name = ServerName(programDir);
    if (m_lock.state() == ProgramLock::State::HeldElsewhere) {
        m_role = askForward(name, activationToken ? activationToken() : QString()) ? Role::Forwarded
                                                                                   : Role::NoAnswer;
        return;
    }
    listen(name);
}

SingleInstance::~SingleInstance() {
    if (m_listener < 0) return;
    ::close(m_listener);
    ::unlink(m_socketPath.constData());
}

QString SingleInstance::ServerName(const std::filesystem::path& programDir) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(programDir, error);
    const QByteArray folder = QByteArray::fromStdString((error ? programDir : canonical).string());
    const QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("voltrane-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

// The socket is made under a name of its own beside its place and then renamed into it, as one step:
// whatever a program that ended left in that place (we hold the folder's lock) is replaced, and a
// later start never finds a half-made socket.
void SingleInstance::listen(const QString& name) {
    const QByteArray path = socketPath(name);
    const QByteArray making = path + ".new-" + QByteArray::number(::getpid());
    const std::optional<sockaddr_un> address = addressOf(making);
    if (!address) {
        m_listenFailure = QStringLiteral("%1: the path %2 is too long for a socket")
                              .arg(name, QString::fromLocal8Bit(path));
        return;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        m_listenFailure = QStringLiteral("%1: %2").arg(name, systemReason());
        return;
    }
    ::unlink(making.constData());  // left by a program of the same id that ended while making it
    // Only this user may reach the socket: it is made without any access for others.
    const mode_t mask = ::umask(S_IRWXG | S_IRWXO);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    ::umask(mask);
    const bool placed =
        bound && ::listen(fd, SOMAXCONN) == 0 && ::rename(making.constData(), path.constData()) == 0;
    if (!placed) {
        m_listenFailure = QStringLiteral("%1: %2").arg(name, systemReason());
        ::close(fd);
        if (bound) ::unlink(making.constData());
        return;
    }
    m_listener = fd;
    m_socketPath = path;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, &m_watches);
    QObject::connect(notifier, &QSocketNotifier::activated, &m_watches, [this] { answer(); });
}

void SingleInstance::answer() {
    for (int connection;
         (connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
        auto* watch = new QSocketNotifier(connection, QSocketNotifier::Read, &m_watches);
        auto received = std::make_shared<QByteArray>();
        QObject::connect(watch, &QSocketNotifier::activated, watch,
                         [this, connection, watch, received] { read(connection, watch, *received); });
    }
}

void SingleInstance::read(int connection, QObject* watch, QByteArray& received) {
    char bytes[256];
    const ssize_t got = ::recv(connection, bytes, sizeof bytes, 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (got > 0) received.append(bytes, got);
    const qsizetype end = received.indexOf('\n');
    if (got > 0 && end < 0 && received.size() < kLongestRequest) return;
    const QList<QByteArray> words = received.left(end).trimmed().split(' ');
    if (end >= 0 && words.size() <= 2 && words.front() == kRequest) {
        if (m_bringForward) m_bringForward(words.size() == 2 ? QString::fromUtf8(words.back()) : QString());
        static_cast<void>(::send(connection, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL));
    }
    static_cast<QSocketNotifier*>(watch)->setEnabled(false);
    ::close(connection);
    watch->deleteLater();
}

}  // namespace voltrane
