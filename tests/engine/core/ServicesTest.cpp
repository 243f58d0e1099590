/*
 * Checks who frees a service: keep hands ownership to the container, provide only lends an object.
 * A type has one slot, so a newcomer of the same type displaces the one before, and Tracked counts
 * each destruction.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Services.h"

namespace engine {
namespace {

// Counts how many of its kind have gone, so a test sees who freed what.
struct Tracked {
    explicit Tracked(int& gone) : gone(gone) {}
    ~Tracked() { ++gone; }
    int& gone;
};

TEST(Services, AKeptServiceLivesAsLongAsTheServicesOrItsReplacement) {
    int gone = 0;
    {
        Services services;
        Tracked& first = services.keep(std::make_unique<Tracked>(gone));
        EXPECT_EQ(services.find<Tracked>(), &first);
        // From here on first refers to a freed object and must not be used.
        Tracked& second = services.keep(std::make_unique<Tracked>(gone));
        EXPECT_EQ(gone, 1) << "the replaced one is freed";
        EXPECT_EQ(services.find<Tracked>(), &second);
        EXPECT_EQ(gone, 1);
    }
    EXPECT_EQ(gone, 2) << "the last one goes with the services";
}

TEST(Services, AProvidedServiceStaysItsProvidersAndANewerProviderStays) {
    int gone = 0;
    Tracked older(gone), newer(gone);
    {
        Services services;
        services.keep(std::make_unique<Tracked>(gone));
        services.provide(older);
        EXPECT_EQ(gone, 1) << "a kept one replaced by a provided one is freed";
        services.provide(newer);
        // The slot already holds newer, so withdrawing older changes nothing; withdraw empties the
        // slot only for the object that is in it.
        services.withdraw(older);
        EXPECT_EQ(services.find<Tracked>(), &newer);
        services.withdraw(newer);
        EXPECT_EQ(services.find<Tracked>(), nullptr);
    }
    EXPECT_EQ(gone, 1) << "provided objects are never freed by the services";
}

}  // namespace
}  // namespace engine
