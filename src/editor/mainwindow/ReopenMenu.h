// A recent-files submenu: sixteen entries under a menu, showing the paths of a TRecentList.
#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <string>

#include "core/settings/RecentList.h"

class QAction;
class QMenu;

namespace lindar {

// Entry i shows "&" + i as one hexadecimal digit + " " + path i, or is hidden with the caption
// "&" + digit + " Viga". Clicking an entry takes its path out of the list, then calls OnOpen.
class TReopenMenu : public QObject {
    Q_OBJECT
public:
    // Creates the sixteen entries under the menu (which is not owned); capacity 10, all hidden.
    explicit TReopenMenu(QMenu* parent);

    // The command that opens a path (a native path); may be empty.
    std::function<void(QAction& entry, const std::string& path)> OnOpen;

    // The operations of TRecentList, each followed by a refresh of the entries.
    void SetCapacity(int k);
    void Add(const std::string& path);
    void Remove(const std::string& path);
    // Replaces the whole list.
    void SetList(const TRecentList& list);

    const TRecentList& List() const { return FList; }
    int Count() const { return FList.Count(); }
    const std::string& Get(int i) const { return FList.Get(i); }
    QAction* Entry(int i) const { return FEntries[static_cast<std::size_t>(i)]; }

    // What a click on the entry does.
    void Click(QAction* entry);

private:
    void Refresh();

    std::array<QAction*, TRecentList::MaxCapacity> FEntries{};
    TRecentList FList;
};

}  // namespace lindar
