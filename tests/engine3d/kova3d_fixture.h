// A [kova3d] object on the test canvas with its outlet recorded. Tests read
// the object's tables directly to check what a message changed.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine3d/kova3d.h"
#include "harness.h"

struct Kova3dTest : testing::Test
{
    t_object *obj = nullptr;
    t_kova3d *k = nullptr;
    kt::Sink *out = nullptr;

    void SetUp() override { make(""); }
    void TearDown() override { kt::clearCanvas(); }

    // Replaces the object by a new [kova3d args].
    void make(const std::string &args)
    {
        if (obj) kt::destroy(obj);
        obj = kt::create("kova3d " + args);
        ASSERT_NE(obj, nullptr) << "kova3d " << args;
        k = reinterpret_cast<t_kova3d *>(obj);
        out = &kt::listen(obj);
    }

    void send(const std::string &message) { kt::send(obj, message); }
    void send(const char *selector, const std::vector<t_atom> &args) { kt::send(obj, selector, args); }

    MassRecord3D &mass(int i) { return k->masses[i]; }
    LinkRecord3D &link(int i) { return k->links[i]; }

    // A mobile mass of M 1 named `id` at (x, y, z).
    void addMass(t_float x, t_float y = 0, t_float z = 0, const std::string &id = "mass")
    {
        send("mass", {kt::S(id.c_str()), kt::F(1), kt::F(1), kt::F(x), kt::F(y), kt::F(z)});
    }
    // Masses on the X axis, one Id each (or "mass").
    void massesOnX(std::initializer_list<t_float> xs, const std::vector<std::string> &ids = {})
    {
        size_t i = 0;
        for (t_float x : xs)
        {
            addMass(x, 0, 0, i < ids.size() ? ids[i] : "mass");
            i++;
        }
    }
    // Links of `id` from mass i to mass i + 1 for the first n masses.
    void chain(int n, const std::string &id = "link")
    {
        for (int i = 0; i + 1 < n; i++) send("link", {kt::S(id.c_str()), kt::F(i), kt::F(i + 1)});
    }

    std::vector<std::string> errors(size_t mark) { return kt::consoleTexts(mark, kt::Level::Error); }
    std::vector<std::string> posts(size_t mark) { return kt::consoleTexts(mark, kt::Level::Post); }
};

inline const t_float NaN = std::numeric_limits<t_float>::quiet_NaN();
inline const t_float Inf = std::numeric_limits<t_float>::infinity();

// The three components of a mass's position, speed or force.
struct V3
{
    t_float x, y, z;
    bool operator==(const V3 &o) const { return x == o.x && y == o.y && z == o.z; }
};
inline std::ostream &operator<<(std::ostream &os, const V3 &v)
{
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline V3 posOf(const MassRecord3D &m) { return {m.posX, m.posY, m.posZ}; }
inline V3 speedOf(const MassRecord3D &m) { return {m.speedX, m.speedY, m.speedZ}; }
inline V3 forceOf(const MassRecord3D &m) { return {m.forceX, m.forceY, m.forceZ}; }
inline V3 forceOf(const LinkRecord3D &l) { return {l.forceX, l.forceY, l.forceZ}; }
