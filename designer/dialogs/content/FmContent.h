#pragma once
// The content editor of a text or barcode item: the typed text in a memo, eight buttons
// that insert a placeholder at the caret, and OK that stores the text with an undo state.
#include <functional>

#include "designer/base/QuibForm.h"
#include "designer/dialogs/content/ContentPickers.h"
#include "designer/dialogs/content/ContentTexts.h"

class QPlainTextEdit;
class QPushButton;
class TDesignEvents;
class TLabelItem;

class TFmContent : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmContent(QWidget *parent = nullptr);

    // Binds the editor to an item; `events` (may be null) hears of the change on OK.
    void SetObj(TLabelItem &item, TDesignEvents *events = nullptr);

    QPlainTextEdit *txtText = nullptr;
    QPushButton *btSelectControlChar = nullptr;
    QPushButton *btInsertDate = nullptr;
    QPushButton *btInsertPara = nullptr;
    QPushButton *btInsertSN = nullptr;
    QPushButton *btInsertTableField = nullptr;
    QPushButton *btInsertSqlField = nullptr;
    QPushButton *btInsertSysVar = nullptr;
    QPushButton *btInsertTxt = nullptr;
    QPushButton *btOK = nullptr;
    QPushButton *btCancel = nullptr;

    // Runs a picker and puts its text in front of the caret (the selection's start); the
    // selected text stays. The focus is then in the text, the caret behind the inserted code.
    void Insert(const std::function<TPick()> &picker);
    // Raises EAppError for an empty memo, leaving the item as it was.
    void Ok();

private:
    void CreateControls();
    void ConnectEvents();
    TLabelItem *FItem = nullptr;
    TDesignEvents *FEvents = nullptr;
    TContentTexts FTexts = TContentTexts::Current();
};
