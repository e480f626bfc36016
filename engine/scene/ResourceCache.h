#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/scene/Resources.h"

namespace engine {

// What Resources needs of every cache: emptying it when the asset root changes.
class ResourceCacheBase {
public:
    ResourceCacheBase(const ResourceCacheBase&) = delete;
    ResourceCacheBase& operator=(const ResourceCacheBase&) = delete;
    virtual void Clear() = 0;

protected:
    ResourceCacheBase() { Resources::Track(*this); }
    ~ResourceCacheBase() { Resources::Untrack(*this); }
};

// What is read from the assets, by kind and resource path, each file read once and shared: JSON
// files, sprites, sounds, animation clips and controllers each keep one of these, and it decides for
// all of them alike:
//   - a path that is not a resource path is refused with Resources::Refusal's line, unread;
//   - a file that is not there is null with Resources::Missing's line, one that cannot be opened with
//     TextFile's "cannot be read" line, a broken one with its reader's line naming the file; Load
//     logs it once per path, Get hands it to the caller;
//   - a file rewritten during a run is not noticed: the game's assets are built before it starts,
//     and what rewrites them (a test) empties the caches (Resources::ClearCache or a new root).
template <class T>
class ResourceCache final : public ResourceCacheBase {
public:
    // Reads the file of an allowed resource path; null with error = one line naming the file.
    using Reader = std::function<std::shared_ptr<const T>(Resources::Kind kind, const std::filesystem::path& file,
                                                          std::string_view resourcePath, std::string& error)>;

    explicit ResourceCache(Reader read) : read_(std::move(read)) {}

    // The resource, or null with error = the line saying why (nothing logged).
    std::shared_ptr<const T> Get(Resources::Kind kind, std::string_view resourcePath, std::string& error) {
        Entry& entry = Find(kind, resourcePath);
        error = entry.error;
        return entry.value;
    }
    // The resource, or null after its line (once per path).
    std::shared_ptr<const T> Load(Resources::Kind kind, std::string_view resourcePath) {
        Entry& entry = Find(kind, resourcePath);
        if (!entry.value && !entry.reported) {
            entry.reported = true;
            Log::Warning(entry.error);
        }
        return entry.value;
    }
    // Drops every resource nothing outside the cache holds any more; a later load reads its file
    // again. What could not be read stays, so its line does not repeat. Gives how many went.
    size_t ReleaseUnused() {
        return std::erase_if(entries_, [](const auto& e) { return e.second.value && e.second.value.use_count() == 1; });
    }
    void Clear() override { entries_.clear(); }

private:
    struct Entry {
        std::shared_ptr<const T> value;
        std::string error;
        bool reported = false;
    };
    using Key = std::pair<Resources::Kind, std::string>;
    // Looks up by a view of the path, so a hit makes no string.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.first != b.first) return a.first < b.first;
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };

    Entry& Find(Resources::Kind kind, std::string_view resourcePath) {
        const std::pair<Resources::Kind, std::string_view> key(kind, resourcePath);
        if (auto it = entries_.find(key); it != entries_.end()) return it->second;
        Entry entry;
        if (!Resources::IsSafePath(resourcePath)) {
            entry.error = Resources::Refusal(kind, resourcePath);
        } else {
            const std::filesystem::path file = *Resources::FileFor(kind, resourcePath);
            entry.value = read_(kind, file, resourcePath, entry.error);
            // Asked only once reading failed: a reader may make a resource without a file (a template
            // by convention), and what reads costs nothing more.
            if (!entry.value) entry.error = Fault(kind, resourcePath, file, std::move(entry.error));
        }
        // The reader may have loaded other resources of this cache: the place is found afresh.
        return entries_.insert_or_assign(Key(kind, std::string(resourcePath)), std::move(entry)).first->second;
    }

    // What is wrong with a file its reader could not use: not there, not to be opened, or else what
    // the reader found in it.
    static std::string Fault(Resources::Kind kind, std::string_view resourcePath, const std::filesystem::path& file,
                             std::string readerLine) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) return Resources::Missing(kind, resourcePath);
        if (std::string unreadable; !TextFile::Readable(file, unreadable)) return unreadable;
        return readerLine.empty() ? file.string() + ": cannot be used" : readerLine;
    }

    Reader read_;
    std::map<Key, Entry, KeyLess> entries_;
};

}  // namespace engine
