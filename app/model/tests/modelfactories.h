/*
 * Offers tests a table of model classes, each entry with a name, an expected value count and a
 * function that builds the object. A test picks an entry from modelKinds and passes it to
 * makeFixture, which runs that function on a new fixture. The objects hang below the fixture's
 * owner and are deleted with it, so the raw pointers must not be used after the fixture is gone.
 */
#pragma once

#include <about.h>
#include <breaker.h>
#include <commcardobject.h>
#include <firmwareupdate.h>
#include <input.h>
#include <mains.h>
#include <orsana.h>
#include <sfmbreaker.h>
#include <systemmodelobject.h>
#include <xfm.h>

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// One object of every class of the tree, built the way the data model
// builds it (breakers through their board's setBreakers).
struct ModelFixture
{
    // Kept on the heap, so its address stays the same when the fixture is moved.
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    model::ModelObject *object = nullptr; // not owned; the one under test
    QList<model::ModelObject *> all; // not owned; everything to retranslate
};

struct ModelKind
{
    const char *name;
    // The expected length of the object's values list, such as 9 for a branch breaker.
    int valueCount;
    std::function<void(ModelFixture &)> build;
};

inline ModelFixture makeFixture(const ModelKind &kind)
{
    ModelFixture fixture;
    kind.build(fixture);
    return fixture;
}

inline const std::vector<ModelKind> &modelKinds()
{
    using namespace model;
    // For classes that need nothing but a parent: the object under test is also the whole list to
    // retranslate.
    auto plain = [](auto make) {
        return [make](ModelFixture &f) {
            f.object = make(f.owner.get());
            f.all = {f.object};
        };
    };
    // Here the object under test is the breaker, while the board above it is retranslated too.
    auto onBoard = [](int board) {
        return [board](ModelFixture &f) {
            auto *mains = new Mains(QString(), QString(), board, f.owner.get());
            mains->setBreakers({1});
            f.object = mains->breaker(1).data();
            f.all = {mains, f.object};
        };
    };
    // The table is built on the first call and shared afterwards; the objects are made anew by
    // each build.
    static const std::vector<ModelKind> kinds = {
        {"system", 2, plain([](QObject *p) { return new SystemModelObject(p); })},
        {"comm card", 2, plain([](QObject *p) { return new CommCardObject(p, 0); })},
        {"remote service", 2, plain([](QObject *p) { return new Orsana(p); })},
        {"versions", 122, plain([](QObject *p) { return new About(p); })},
        {"firmware update", 2, plain([](QObject *p) { return new FirmwareUpdate(p); })},
        {"panel board", 26,
         plain([](QObject *p) { return new Mains(QString(), QString(), 6, p); })},
        {"subfeed board", 26,
         plain([](QObject *p) { return new Mains(QString(), QString(), 21, p); })},
        {"input board", 7,
         plain([](QObject *p) { return new Input(QString(), QString(), 2, p); })},
        {"transformer board", 29,
         plain([](QObject *p) { return new XFM(QString(), QString(), 3, p); })},
        {"branch breaker", 9, onBoard(5)},
        {"subfeed breaker", 25, onBoard(17)},
    };
    return kinds;
}
