#pragma once
// Three documents on the bulk path, the middle one refused by the checks run
// inside the bulk save: skipped, or its batch rolled back (with the earlier
// batch kept when each batch holds one document). `saveThroughBulk` runs one
// case and checks what the bulk save reports; the caller checks the books.
#include "core/save_lock.h"
#include "platform/errors.h"

#include <gtest/gtest.h>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace bx::test {

struct BulkFailureCase {
    const char* name;
    BulkSave::OnFailure onFailure;
    int batchSize;
    bool firstKept, thirdKept;
};

inline const std::vector<BulkFailureCase>& bulkFailureCases() {
    static const std::vector<BulkFailureCase> cases = {
        {"skipped", BulkSave::OnFailure::SkipFailed, 500, true, true},
        {"batchRolledBack", BulkSave::OnFailure::RollBackBatch, 500, false, false},
        {"earlierBatchKept", BulkSave::OnFailure::RollBackBatch, 1, true, false}};
    return cases;
}

inline std::string bulkFailureName(const ::testing::TestParamInfo<BulkFailureCase>& param) {
    return std::string(param.param.name);
}

// Saves `docs` (three, the middle one refused with `refusal`) through one
// BulkSave by `save(bulk, doc)`: a skipped failure is reported at index 1,
// a rolled-back batch throws the refusal.
template <class Document, class Save>
void saveThroughBulk(Database& db, const BulkFailureCase& c, const std::vector<Document>& docs, Save save,
                     const QString& refusal) {
    BulkSave bulk(db, c.batchSize, c.onFailure);
    std::vector<bool> saved;
    try {
        for (const Document& d : docs) saved.push_back(save(bulk, d).has_value());
        bulk.finish();
        EXPECT_EQ(c.onFailure, BulkSave::OnFailure::SkipFailed);
    } catch (const ValidationError& e) {
        EXPECT_EQ(c.onFailure, BulkSave::OnFailure::RollBackBatch);
        EXPECT_EQ(e.text(), refusal);
    }
    if (c.onFailure == BulkSave::OnFailure::SkipFailed) {
        ASSERT_EQ(saved.size(), 3u);
        EXPECT_TRUE(saved[0] && saved[2]);
        EXPECT_FALSE(saved[1]);
        ASSERT_EQ(bulk.failures().size(), 1u);
        EXPECT_EQ(bulk.failures()[0].index, 1);
        EXPECT_EQ(bulk.failures()[0].text, refusal);
    }
}

}  // namespace bx::test
