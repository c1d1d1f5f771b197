// Wrappers that FromHandle makes for handles without an object of their own.
// They own nothing and are deleted together when the loop goes idle
// (AfxDeleteTempMaps).
#pragma once

#include <map>
#include <utility>

template <class TObject, class THandle>
class CTempObjectMap
{
public:
    using Key = std::pair<THandle, const void*>;

    // The wrapper of h made by make() for the kind tag, made once.
    template <class TMake>
    TObject* Get(THandle h, const void* tag, TMake make)
    {
        auto it = m_map.find(Key(h, tag));
        if (it != m_map.end())
            return it->second;
        TObject* p = make();
        m_map.emplace(Key(h, tag), p);
        return p;
    }

    // release() detaches the wrapper before it is deleted.
    template <class TRelease>
    void Clear(TRelease release)
    {
        auto map = std::move(m_map);
        m_map.clear();
        for (auto& [key, p] : map)
        {
            release(p);
            delete p;
        }
    }

    // Forgets the wrapper of h (its handle went away).
    void Forget(THandle h)
    {
        for (auto it = m_map.begin(); it != m_map.end();)
        {
            if (it->first.first == h)
            {
                it->second->Detach();
                delete it->second;
                it = m_map.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }

private:
    std::map<Key, TObject*> m_map;
};

// Deletes every temporary wrapper (windows, device contexts, GDI objects,
// menus, image lists).
void AfxDeleteTempMaps();
