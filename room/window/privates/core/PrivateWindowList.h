#pragma once
// The list of open private windows, one per partner id. It owns its
// windows: removing one from the list frees it. The window type needs the
// public fields userid and ausername; the list makes a window with the
// factory it is given (the private windows are made without a parent).
#include <QString>

#include <functional>
#include <memory>
#include <vector>

template <class TWindow> class TPrivateWindowList
{
public:
    using Factory = std::function<std::unique_ptr<TWindow>()>;

    explicit TPrivateWindowList(Factory make) : m_make(std::move(make)) { }
    ~TPrivateWindowList() { clearWindow(); }
    TPrivateWindowList(const TPrivateWindowList &) = delete;
    TPrivateWindowList &operator=(const TPrivateWindowList &) = delete;

    // A new window for a partner without one, appended; null (and nothing
    // added) when that id has a window already.
    TWindow *addWindow(const QString &userid, const QString &ausername)
    {
        if (findWindow(userid))
            return nullptr;
        std::unique_ptr<TWindow> window = m_make();
        if (!window)
            return nullptr;
        window->userid = userid;
        window->ausername = ausername;
        m_items.push_back(std::move(window));
        return m_items.back().get();
    }

    // From the last to the first: the window whose userid is exactly this.
    TWindow *findWindow(const QString &userid) const
    {
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
            if ((*it)->userid == userid)
                return it->get();
        return nullptr;
    }

    // Frees the window; false for null or a window not in the list.
    bool removeWindow(TWindow *winObject)
    {
        if (!winObject)
            return false;
        for (auto it = m_items.begin(); it != m_items.end(); ++it) {
            if (it->get() == winObject) {
                // Out of the list before it is freed, so nothing finds it
                // while it goes.
                std::unique_ptr<TWindow> gone = std::move(*it);
                m_items.erase(it);
                return true;
            }
        }
        return false;
    }

    // Frees every window, from the last to the first.
    void clearWindow()
    {
        while (!m_items.empty()) {
            std::unique_ptr<TWindow> gone = std::move(m_items.back());
            m_items.pop_back();
        }
    }

    int Count() const { return int(m_items.size()); }
    TWindow *Items(int index) const
    {
        return index >= 0 && index < Count() ? m_items[std::size_t(index)].get() : nullptr;
    }

private:
    Factory m_make;
    std::vector<std::unique_ptr<TWindow>> m_items;
};
