#pragma once

#include <QJsonArray>
#include <QLatin1String>
#include <QString>

namespace wz {

// A chart file: one JSON object naming its kind ("descriptor") and format version
// ("version") and carrying the payload ("data", an array). It knows nothing of charts; the
// caller says what it expects. A read is complete and checked before the caller changes
// anything; a save goes through a staged file, so a failure leaves the old file as it was.
class JsonDataFile {
public:
    // What a caller expects of a file, or writes into one.
    struct Info {
        Info(const QString& fileName, const QString& descriptor, int version);

        QString fileName;
        QString descriptor;
        int version;
    };

    // Plain constants, so that they are usable before any start-up code has run. Their
    // lengths are given, since not every compiler takes strlen as a constant expression.
    static constexpr QLatin1String DESCRIPTOR { "descriptor", 10 };
    static constexpr QLatin1String VERSION { "version", 7 };
    static constexpr QLatin1String DATA { "data", 4 };

    class Exception { };
    // The file cannot be read (or is no regular file), or cannot be written.
    class FileOpenException : public Exception { };
    class WrongDescriptorException : public Exception { };
    class DifferentVersionException : public Exception { };

    // Reads and checks the file; the descriptor is checked before the version.
    explicit JsonDataFile(const Info& info);

    int version() const { return version_; }
    const QString& descriptor() const { return descriptor_; }
    const QJsonArray& data() const { return data_; }

    // Writes the file in the indented JSON form; throws FileOpenException when any write or
    // the final rename fails.
    static void save(const Info& info, const QJsonArray& data);

private:
    int version_ = 0;
    QString descriptor_;
    QJsonArray data_;
};

} // namespace wz
