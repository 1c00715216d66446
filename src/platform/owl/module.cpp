/*
 * Makes TModule records and icon handles, and turns an icon handle into a QIcon from the Qt
 * resources.
 */
#include "platform/owl/module.h"
#include "platform/owl/icon.h"

#include <QFile>
#include <map>
#include <memory>

struct IconResource {
    std::string name;
};

TModule::TModule(LPCSTR name, HINSTANCE instance, LPCSTR cmdLine)
    : Name(name ? name : ""), hInstance(instance), CmdLine(cmdLine ? cmdLine : "") {}

HICON LoadIcon(HINSTANCE, LPCSTR name) {
    // One entry per name, never removed, so a name yields the same handle for the program's life;
    // the instance is ignored.
    static std::map<std::string, std::unique_ptr<IconResource>> icons;
    if (!name)
        return nullptr;
    auto& icon = icons[name];
    if (!icon)
        icon = std::make_unique<IconResource>(IconResource{name});
    return icon.get();
}

QIcon IconFromHandle(HICON icon) {
    if (!icon)
        return {};
    // The first file found wins: with both NAME.png and NAME.ico present, the .png is used.
    for (const char* ext : {".png", ".svg", ".ico"}) {
        const QString path = QStringLiteral(":/icons/") + QString::fromStdString(icon->name) + ext;
        if (QFile::exists(path))
            return QIcon(path);
    }
    return {};
}
