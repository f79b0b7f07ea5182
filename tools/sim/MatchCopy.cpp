#include "MatchCopy.h"

#include <concepts>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "rockets/TRocket.h"

namespace orbitraid::sim {

namespace {

// Fields copied as they are.
template <class T>
concept PlainValue = std::is_arithmetic_v<T> || std::same_as<T, std::string> ||
                     std::same_as<T, std::list<std::string>> || std::same_as<T, TileGrid>;

// Copies a match field by field, as the records' field lists give them: new
// records in place of owned ones (the globe, the markers, the buildings, the
// players), references to the original globe or markers turned into
// references to their copies.
class MatchCopier {
public:
    explicit MatchCopier(const TMatch& original) : original_(original) {}

    TMatch Copy() {
        const TGlobe& from = *original_.globe;
        globe_ = std::make_shared<TGlobe>(from.platform(), from.textures());
        CopyFields(FieldsOf(*globe_), FieldsOf(from));
        TMatch copy;
        CopyFields(FieldsOf(copy), FieldsOf(original_));
        return copy;
    }

private:
    template <class To, class From>
    void CopyFields(const To& to, const From& from) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (Copy(std::get<I>(to), std::get<I>(from)), ...);
        }(std::make_index_sequence<std::tuple_size_v<To>>{});
    }

    template <PlainValue T>
    void Copy(T& to, const T& from) {
        to = from;
    }
    // The match's globe, or a record's reference to it: the copy's globe.
    void Copy(std::shared_ptr<TGlobe>& to, const std::shared_ptr<TGlobe>& from) {
        to = from == original_.globe ? globe_ : from;
    }
    void Copy(std::weak_ptr<TGlobe>& to, const std::weak_ptr<TGlobe>& from) {
        if (from.lock() == original_.globe) {
            to = globe_;
        } else {
            to = from;
        }
    }
    void Copy(std::list<std::shared_ptr<TBuilding>>& to, const std::list<std::shared_ptr<TBuilding>>& from) {
        for (const auto& building : from) {
            auto twin = std::make_shared<TBuilding>();
            CopyFields(FieldsOf(*twin), FieldsOf(std::as_const(*building)));
            to.push_back(std::move(twin));
        }
    }
    // Rockets stay rockets.
    void Copy(std::list<std::shared_ptr<TMarker>>& to, const std::list<std::shared_ptr<TMarker>>& from) {
        for (const auto& marker : from) {
            const auto* rocket = dynamic_cast<const TRocket*>(marker.get());
            std::shared_ptr<TMarker> twin = rocket != nullptr ? std::make_shared<TRocket>() : std::make_shared<TMarker>();
            CopyFields(FieldsOf<TMarkerFields>(*twin), FieldsOf<const TMarkerFields>(*marker));
            if (rocket != nullptr) {
                CopyFields(FieldsOf<TRocketFields>(static_cast<TRocket&>(*twin)), FieldsOf<const TRocketFields>(*rocket));
            }
            twins_[marker.get()] = twin;
            to.push_back(std::move(twin));
        }
    }
    // The selection marker: the copy of the marker it is.
    void Copy(std::shared_ptr<TMarker>& to, const std::shared_ptr<TMarker>& from) {
        const auto twin = twins_.find(from.get());
        to = twin != twins_.end() ? twin->second : from;
    }
    void Copy(std::shared_ptr<TPlayer>& to, const std::shared_ptr<TPlayer>& from) {
        to = std::make_shared<TPlayer>(original_.globe->platform());
        CopyFields(FieldsOf(*to), FieldsOf(std::as_const(*from)));
    }
    // Given when the record is made.
    void Copy(Platform&, Platform&) {}
    void Copy(const GameTextures&, const GameTextures&) {}

    const TMatch& original_;
    std::shared_ptr<TGlobe> globe_;
    std::map<const TMarker*, std::shared_ptr<TMarker>> twins_;
};

}  // namespace

TMatch CopyMatch(const TMatch& original) { return MatchCopier(original).Copy(); }

}  // namespace orbitraid::sim
