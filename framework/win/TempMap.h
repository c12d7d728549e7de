// Temporary wrapper objects for handles that no permanent object owns.
// Each thread keeps its own; they are deleted at the thread's next idle pass
// (never by their users), without touching the handles themselves.
#pragma once

#include <map>

template <class THandle, class TObject>
class CTempMap
{
public:
    typedef TObject* (*Factory)(THandle);
    typedef void (*Release)(TObject*);

    static TObject* Lookup(THandle h, Factory make)
    {
        if (h == nullptr)
            return nullptr;
        std::map<THandle, TObject*>& map = Map();
        auto it = map.find(h);
        if (it != map.end())
            return it->second;
        TObject* object = make(h);
        map[h] = object;
        return object;
    }

    static void Forget(THandle h) { Map().erase(h); }

    static void DeleteAll(Release release)
    {
        std::map<THandle, TObject*>& map = Map();
        for (auto& entry : map)
        {
            release(entry.second);
            delete entry.second;
        }
        map.clear();
    }

private:
    static std::map<THandle, TObject*>& Map()
    {
        static thread_local std::map<THandle, TObject*> map;
        return map;
    }
};
