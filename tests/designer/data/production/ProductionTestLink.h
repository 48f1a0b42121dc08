#pragma once
// The main window as the production windows reach it: its saves (loud and quiet) counted,
// its parameter and SQL field pickers answering what the test sets.
#include <optional>

#include "designer/base/MainDesignLink.h"

struct TProductionTestLink : TMainDesignLink {
    void SaveDocument() override { ++saves; }
    void ZoomIn() override {}
    void ZoomOut() override {}
    void ZoomActual() override {}
    void ZoomFit() override {}
    void StoreAndApplyZoom() override {}
    void ApplyZoom() override {}
    std::optional<QString> PickParaName(const TLabelPrint &) override { return picked; }
    std::optional<QString> PickSqlFieldName(TLabelPrint &document) override
    {
        pickedOn = &document;
        ++sqlPicks;
        return sqlAnswer;
    }
    void SaveDocumentMute() override { ++quietSaves; }

    std::optional<QString> picked;
    std::optional<QString> sqlAnswer;
    TLabelPrint *pickedOn = nullptr;
    int saves = 0;
    int sqlPicks = 0;
    int quietSaves = 0;
};
