#pragma once

#include <QString>
#include <vector>

namespace platform::output {

// The folder a run's outputs go into (a folder of CSV files), made when it is missing, with the
// missing folders above it, when the run starts; what was made is removed again when the run fails
// or is interrupted, so a failed run leaves no empty folder behind. A path that exists and is not
// a folder, or that passes through a file, is refused naming it.
class OutputFolder {
public:
    explicit OutputFolder(const QString& path);
    // Removes the folders it made (when empty), unless the run kept them.
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    void keep();

private:
    void undo();

    struct Made {
        QString path;
        int mark;
    };
    std::vector<Made> m_made;
};

} // namespace platform::output
