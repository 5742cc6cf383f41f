// The library behind More Materials against the published table, number for number:
// every colour and shininess the same float, emission black, every alpha 1, the names
// in title case and the rows in the table's order.
#include "core/model/materials.h"
#include "support/published_materials.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(MaterialLibrary, HoldsThePublishedTableInItsOrder)
{
    const std::vector<PublishedMaterial> table = readPublishedMaterials(MATERIALS_TSV);
    ASSERT_EQ(table.size(), 24u) << MATERIALS_TSV;
    const MaterialTable library = materialLibrary();
    ASSERT_EQ(library.count, table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const PublishedMaterial& p = table[i];
        const NamedMaterial& m = library.rows[i];
        SCOPED_TRACE(p.name);
        EXPECT_EQ(m.name, titleCase(p.name));
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(m.material.ambient[c], p.ambient[c]) << "ambient " << c;
            EXPECT_EQ(m.material.diffuse[c], p.diffuse[c]) << "diffuse " << c;
            EXPECT_EQ(m.material.specular[c], p.specular[c]) << "specular " << c;
            EXPECT_EQ(m.material.emission[c], 0) << "emission " << c;
        }
        for (const float* colour : {m.material.ambient, m.material.diffuse, m.material.specular, m.material.emission})
            EXPECT_EQ(colour[3], 1);
        EXPECT_EQ(m.material.shininess, p.shininessFraction * 128);
    }
    // The table's red plastic and brass are other materials than the presets.
    EXPECT_NE(std::memcmp(&library.rows[15].material, &redPlastic, sizeof redPlastic), 0);
    EXPECT_NE(std::memcmp(&library.rows[6].material, &brass, sizeof brass), 0);
}

}  // namespace
