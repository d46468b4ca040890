// The running editor's door for a second start: a local socket beside the single-instance
// lock, through which the second start hands over the file it was given.
#pragma once

#include <QObject>
#include <QString>

#include <filesystem>
#include <string_view>

class QLocalServer;

namespace k7::editor::ui {

// The socket's path for an instance name, in the same folder as its lock.
std::filesystem::path InstanceSocketPath(std::string_view name, const std::filesystem::path& folder);

class InstanceServer : public QObject {
    Q_OBJECT
public:
    // Listens at path, replacing a socket left by an editor that ended without removing it
    // (the caller holds the lock, so no other editor listens there).
    InstanceServer(const std::filesystem::path& path, QObject* parent = nullptr);
    bool Listening() const;

signals:
    // A second start handed over this file (an absolute path).
    void FileHanded(const QString& path);

private:
    QLocalServer* server_;
};

// The second start's side: sends the file's absolute path to the running editor. False when
// no editor answered within the time the hand-over may take.
bool HandOverFile(const std::filesystem::path& socket, const std::filesystem::path& file);

}  // namespace k7::editor::ui
