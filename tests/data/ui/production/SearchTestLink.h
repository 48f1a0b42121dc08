#pragma once
// The main window as the search-and-print windows reach it: its quiet save counted, its SQL
// field picker answering what the test sets.
#include <optional>

#include "designer/base/MainDesignLink.h"

struct TSearchTestLink : TMainDesignLink {
    void SaveDocument() override {}
    void ZoomIn() override {}
    void ZoomOut() override {}
    void ZoomActual() override {}
    void ZoomFit() override {}
    void StoreAndApplyZoom() override {}
    void ApplyZoom() override {}
    std::optional<QString> PickSqlFieldName(TLabelPrint &document) override
    {
        pickedOn = &document;
        ++sqlPicks;
        return sqlAnswer;
    }
    void SaveDocumentMute() override { ++quietSaves; }

    std::optional<QString> sqlAnswer;
    TLabelPrint *pickedOn = nullptr;
    int sqlPicks = 0;
    int quietSaves = 0;
};
