// The rules of the problem collection window frmMondai, on its state in the
// model. The window itself only shows that state and forwards the user's input.
#pragma once

namespace sorabel {

class BoardModel;

// Initial texts of the window's boxes.
inline constexpr const char16_t *CollectionPrompt =
    u"上のボタンを押して問題集ファイルを選択してください。";

// Form load: the controls take their initial texts and no file is chosen.
// Does nothing when the window is loaded already. The window stays hidden.
void LoadCollectionWindow(BoardModel &model);

} // namespace sorabel
