// Hand-over of a file name from a second start to the running editor over a local socket.
#include "editor/ui/instance_channel.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace k7::editor::ui {
namespace {

constexpr int kWaitMilliseconds = 3000;
constexpr qint64 kMaxPathBytes = 64 * 1024;  // more than any path; a peer cannot make us hold more

}  // namespace

std::filesystem::path InstanceSocketPath(std::string_view name, const std::filesystem::path& folder) {
    return folder / (std::string(name) + ".socket");
}

InstanceServer::InstanceServer(const std::filesystem::path& path, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
    QString name = QString::fromStdString(path.string());
    QLocalServer::removeServer(name);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(name);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->bytesAvailable() > kMaxPathBytes) {
                    socket->abort();
                    return;
                }
                if (!socket->canReadLine()) return;
                QString file = QString::fromUtf8(socket->readLine()).chopped(1);
                socket->write("ok\n");
                socket->disconnectFromServer();
                if (!file.isEmpty()) emit FileHanded(file);
            });
        }
    });
}

bool InstanceServer::Listening() const { return server_->isListening(); }

bool HandOverFile(const std::filesystem::path& socket_path, const std::filesystem::path& file) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socket_path.string()));
    if (!socket.waitForConnected(kWaitMilliseconds)) return false;
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    socket.write(QString::fromStdString((ec ? file : absolute).string()).toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kWaitMilliseconds)) return false;
    // The editor answers once it has the name, so the second start ends only after that.
    return socket.waitForReadyRead(kWaitMilliseconds) && socket.readLine() == "ok\n";
}

}  // namespace k7::editor::ui
