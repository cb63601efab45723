// Front of the desktop's link opener (browser or store). Only web links are opened: anything that
// IsWebLink refuses (file:, javascript:, local paths, option-like text) is dropped with a debug line
// before any implementation sees it.
#pragma once

#include <string>
#include <vector>

namespace fw {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the link was handed on.
    bool Open(const std::string& url);

protected:
    virtual bool Launch(const std::string& url) = 0;
};

class NullUrlOpener : public UrlOpener {
protected:
    bool Launch(const std::string& url) override;
};

// Starts `program` (xdg-open by default, found on PATH) with the link as its one argument, through
// posix_spawn and never a shell, so no character of the link is interpreted. Does not wait for it.
class SpawnUrlOpener : public UrlOpener {
public:
    explicit SpawnUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

protected:
    bool Launch(const std::string& url) override;

private:
    std::string program_;
};

// Test double: keeps the links it was asked to open.
class RecordingUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened;

protected:
    bool Launch(const std::string& url) override;
};

// The installed opener (engine().services.urlOpener) or a process-wide null one.
UrlOpener& Urls();

}  // namespace fw
