/*
 * Runs the root of the view tree. Input is remembered as the last point and buttons, then goes to
 * the modal view when there is one, otherwise to the children. Marked rectangles collect in one
 * list under a small spin flag; a drawing pass moves them to a second list, draws them and
 * invalidates the window. Handlers can remove views, so several routes hold a view with Retained
 * while its handler runs and check afterwards that it still has its place. Edits and tempo queries
 * pass to the editor when one is set.
 */
#include "velmo/views/Frame.h"

#include "velmo/input/Buttons.h"
#include "velmo/platform/headless/HeadlessFrame.h"
#include "velmo/views/TickCount.h"
#include "velmo/views/VelmorraEditor.h"

#include "canvas/VelmoCanvas.h"

#include <mutex>

namespace Velmo {

namespace {

std::atomic<PlatformFrameFactory> platformFactory{&createHeadlessFrame};

// Frames whose last reference went on another thread, waiting for their GUI thread.
std::atomic<CFrame*> releasedFrames{nullptr};

// How often another thread tries the dirty list before it marks the whole frame instead.
constexpr int kForeignLockAttempts = 64;

} // namespace

// Null brings back the headless factory. The constructor reads the factory once, so a change
// affects only frames built later.
void setPlatformFrameFactory(PlatformFrameFactory factory) noexcept
{
    platformFactory.store(factory ? factory : &createHeadlessFrame);
}

// Holds the dirty list's flag. The GUI thread waits for it (the holder only copies a few
// rectangles); other threads give up after a few tries.
class CFrame::DirtyListLock {
public:
    // With wait set this returns only as the owner. Without it the loop gives up when attempt
    // reaches 64, that is after the 65th failed try, and the caller must ask owns() before
    // touching the list.
    DirtyListLock(std::atomic_flag& flag, bool wait) noexcept : flag_(flag)
    {
        for (int attempt = 0;; ++attempt) {
            // Acquire pairs with the release in the destructor, so the new holder sees the list as
            // the previous one left it.
            if (!flag_.test_and_set(std::memory_order_acquire)) {
                owns_ = true;
                return;
            }
            if (!wait && attempt >= kForeignLockAttempts)
                return;
            if (wait)
                std::this_thread::yield();
        }
    }
    ~DirtyListLock()
    {
        // A lock that gave up must not clear the flag, which belongs to another thread at that
        // moment.
        if (owns_)
            flag_.clear(std::memory_order_release);
    }
    DirtyListLock(const DirtyListLock&) = delete;
    DirtyListLock& operator=(const DirtyListLock&) = delete;
    bool owns() const noexcept { return owns_; }

private:
    std::atomic_flag& flag_;
    bool owns_ = false;
};

// The building thread becomes the owner thread, which decides later where the frame may be deleted
// and whether addDirtyRect waits.
CFrame::CFrame(const CRect& size, void* systemWindow, CVelmorraEditor* editor)
    : CViewContainer(size, nullptr, nullptr), systemWindow_(systemWindow), editor_(editor),
      ownerThread_(std::this_thread::get_id())
{
    CView::attached(nullptr);
    setFrame(this);
    // The factory receives a frame that is still being built: its canvas is null and its back
    // buffer has not been created, so neither may be used from there. adopt takes over the
    // reference the factory returns.
    platform_ = Retained<IFrame>::adopt(platformFactory.load()(this, size, systemWindow));
    const auto width = static_cast<int32_t>(size.right - size.left);
    const auto height = static_cast<int32_t>(size.bottom - size.top);
    canvas_ = std::make_unique<VelmoCanvas>();
    if (backBuffer_.create(width, height)) {
        // The buffer is kept bottom row first; with a negative stride the canvas takes the
        // lowest address and still draws top-down.
        canvas_->attach(backBuffer_.bytes(), static_cast<unsigned>(backBuffer_.width()),
                        static_cast<unsigned>(backBuffer_.height()), -backBuffer_.stride());
    }
    wholeFrameDirty_.store(true);
}

// The order matters: views leave while the platform window still exists, since detaching can call
// back into the frame. The canvas goes before the back buffer it points into; left to member
// destruction, the buffer, declared later, would go first.
CFrame::~CFrame()
{
    // From here release() returns without deleting, so references dropped by departing views
    // cannot start a second destruction.
    destroying_ = true;
    if (modalView_)
        removeView(modalView_);
    if (platform_)
        platform_->setMouseCursor(kCursorDefault);
    removeAll();
    platform_.reset();
    canvas_.reset();
}

void CFrame::release() noexcept
{
    if (dropReference() > 0 || destroying_)
        return;
    if (isOwnerThread()) {
        delete this;
        return;
    }
    // Never destroyed on the audio thread: the GUI thread collects it.
    CFrame* head = releasedFrames.load(std::memory_order_relaxed);
    // A push onto a lock-free stack linked through nextReleased_. A failed exchange reloads head,
    // so the link has to be stored again before each try.
    do {
        nextReleased_ = head;
    } while (!releasedFrames.compare_exchange_weak(head, this, std::memory_order_release, std::memory_order_relaxed));
}

void CFrame::collectReleasedFrames()
{
    // Detaches the whole stack in one step. Frames put back below land on the new stack and are
    // not met again in this walk, so the loop ends even when some belong to another thread.
    CFrame* pending = releasedFrames.exchange(nullptr, std::memory_order_acquire);
    while (pending) {
        // Read before the frame is deleted or relinked, as both destroy this link.
        CFrame* next = pending->nextReleased_;
        if (pending->isOwnerThread()) {
            delete pending;
        } else {
            CFrame* head = releasedFrames.load(std::memory_order_relaxed);
            do {
                pending->nextReleased_ = head;
            } while (!releasedFrames.compare_exchange_weak(head, pending, std::memory_order_release,
                                                           std::memory_order_relaxed));
        }
        pending = next;
    }
}

CDrawContext* CFrame::createDrawContext()
{
    return new CDrawContext(this, nullptr, platform_ ? platform_->getPlatformWindow() : nullptr);
}

// Moves the pending work out under the flag so that drawing runs without it. Rectangles marked
// while the pass draws go into the emptied dirtyList_ and wait for the next pass. A whole-frame
// mark makes the listed rectangles redundant, so they are discarded.
bool CFrame::takeDirtyList()
{
    DirtyListLock guard(dirtyListBusy_, true);
    const bool whole = wholeFrameDirty_.exchange(false);
    if (whole)
        drawingList_.clear();
    else
        drawingList_.assign(dirtyList_);
    dirtyList_.clear();
    return whole;
}

// A null context makes drawOneRect create one for each rectangle; a given context serves them all
// and has its clip reset at the end.
void CFrame::draw(CDrawContext* context)
{
    bool drew = false;
    {
        std::lock_guard guard(lock_);
        if (VelmoCanvas* canvas = context ? context->getCanvas() : canvas_.get())
            canvas->masterAlpha(1.0);
        if (takeDirtyList()) {
            drawOneRect(context, size_);
            drew = true;
        } else {
            for (int i = 0; i < drawingList_.getCount(); ++i)
                drawOneRect(context, drawingList_.rectAt(i));
            drew = drawingList_.getCount() > 0;
        }
        if (context)
            context->resetClipRect();
    }
    // Reached after lock_ is released. With no whole-frame mark and an empty list nothing was
    // drawn, and the window is left alone.
    if (drew)
        invalidRect(size_);
}

void CFrame::drawOneRect(CDrawContext* context, const CRect& rect)
{
    // share adds a reference to the caller's context, while adopt takes the one that a new context
    // starts with. Either way use drops exactly one reference at the end.
    Retained<CDrawContext> use = context ? Retained<CDrawContext>::share(context)
                                         : Retained<CDrawContext>::adopt(createDrawContext());
    const CRect saved = use->getClipRect();
    CRect clip = rect;
    // The clip is cut to the context's size, but the children still receive the uncut rect.
    clip.bound(use->getSizeRect());
    use->setClipRect(clip);
    // Called by its qualified name because a virtual call would come back through CFrame::drawRect
    // into this function.
    if (rect.width() > 0.0 && rect.height() > 0.0)
        CViewContainer::drawRect(use.get(), rect);
    use->setClipRect(saved);
}

void CFrame::drawRect(CDrawContext* context, const CRect& update)
{
    drawOneRect(context, update);
}

// Answers for the whole-frame mark alone; rectangles waiting in the list show up in
// dirtyRectCount.
bool CFrame::needsRedraw()
{
    return wholeFrameDirty_.load();
}

void CFrame::setDirty(bool dirty)
{
    wholeFrameDirty_.store(dirty);
}

void CFrame::invalidRect(CRect rect)
{
    if (platform_)
        platform_->invalidRect(rect);
}

void CFrame::addDirtyRect(const CRect& r)
{
    if (r.isEmpty())
        return;
    // The owner thread waits for the flag; any other thread may come away without it.
    DirtyListLock guard(dirtyListBusy_, isOwnerThread());
    if (!guard.owns()) {
        // Busy with a pass on the GUI thread: a whole redraw instead of waiting.
        wholeFrameDirty_.store(true);
        return;
    }
    // Tested while the flag is held, as takeDirtyList also holds it when it clears the mark. A
    // pending whole redraw already includes r, so nothing is added.
    if (wholeFrameDirty_.load(std::memory_order_relaxed))
        return;
    // The list holds 64 rectangles, so the next one turns the pass into a whole redraw instead of
    // being dropped by addRect.
    if (dirtyList_.getCount() >= dirtyList_.getCapacity()) {
        wholeFrameDirty_.store(true);
        return;
    }
    if (!dirtyList_.covers(r))
        dirtyList_.addRect(r);
}

int CFrame::dirtyRectCount()
{
    DirtyListLock guard(dirtyListBusy_, true);
    return dirtyList_.getCount();
}

// Adds the origin of each container between the view and the frame, but not the frame's own. With
// a parent at (10, 20) inside a container at (5, 5), a left edge of 1 becomes 16 and a top edge of
// 1 becomes 26.
void CFrame::localRectToFrame(CView* view, CRect& rect)
{
    for (CView* parent = view ? view->getParentView() : nullptr; parent && parent != this;
         parent = parent->getParentView())
        rect.offset(parent->viewSize().left, parent->viewSize().top);
}

void CFrame::pointFromWindow(CPoint& out, CPoint& in)
{
    if (editor_)
        editor_->pointFromWindow(out, in);
    else
        out = in;
}

int32_t CFrame::mouseDown(const CPoint& where, int32_t buttons)
{
    // Control with the left button becomes a plain middle click: the whole word is replaced, so
    // other modifier bits are lost, and lastButtons_ keeps the replaced word.
    if ((buttons & kLButton) && (buttons & kControl))
        buttons = kMButton;
    lastMousePoint_ = where;
    lastButtons_ = buttons;
    setMouseDownView(nullptr);
    if (focusView_) {
        CPoint local = where;
        focusView_->frameToLocal(local);
        // A press outside the focus view takes its focus away before the press is delivered.
        if (!focusView_->hitTest(local, buttons))
            setFocusView(nullptr);
    }
    if (!modalView_)
        return CViewContainer::mouseDown(where, buttons);
    Retained<CView> modal = Retained<CView>::share(modalView_);
    const CPoint local = toLocal(where);
    if (modal->hitTest(local, buttons) && modal->mouseDown(local, buttons) == kMouseHandled) {
        // The handler may have closed the modal view, so it becomes the mouse-down view only if it
        // is still the modal one.
        if (modal.get() == modalView_)
            setMouseDownView(modal.get());
        return kMouseHandled;
    }
    return kMouseNotHandled;
}

int32_t CFrame::mouseUp(const CPoint& where, int32_t buttons)
{
    lastMousePoint_ = where;
    lastButtons_ = buttons;
    if (CView* view = getMouseDownView()) {
        // A release outside the pressed view sends it an exit first; the container then handles
        // the release as usual.
        if (!pointInsideInclusive(toLocal(where), view->viewSize())) {
            Retained<CView> hold = Retained<CView>::share(view);
            view->mouseExited(toLocal(where), buttons);
        }
    }
    return CViewContainer::mouseUp(where, buttons);
}

int32_t CFrame::mouseMoved(const CPoint& where, int32_t buttons)
{
    lastMousePoint_ = where;
    lastButtons_ = buttons;
    if (modalView_) {
        Retained<CView> modal = Retained<CView>::share(modalView_);
        return modal->mouseMoved(toLocal(where), buttons);
    }
    return CViewContainer::mouseMoved(where, buttons);
}

int32_t CFrame::mouseExited(const CPoint& where, int32_t buttons)
{
    if (CView* view = getMouseOverView()) {
        setMouseOverView(nullptr);
        Retained<CView> hold = Retained<CView>::share(view);
        view->mouseExited(where, buttons);
    }
    return kMouseHandled;
}

// Applies every condition before delivery: visible, mouse-enabled, hit, enabled and wanting the
// wheel. False lets the caller try the next view.
bool CFrame::tryDeliverWheel(CView* view, const CPoint& local, float distance, int32_t buttons)
{
    if (!view || !view->isVisible() || !view->getMouseEnabled() || !view->hitTest(local, buttons) ||
        !view->getEnabled() || !view->wantsWheel())
        return false;
    Retained<CView> hold = Retained<CView>::share(view);
    if (!view->mouseWheel(local, distance, buttons))
        return false;
    // Checked after the handler, which may have removed the view from the frame.
    if (isChild(view))
        setMouseDownView(view);
    return true;
}

bool CFrame::mouseWheelOnAxis(const CPoint& where, int32_t /*axis*/, float distance, int32_t buttons)
{
    lastMousePoint_ = where;
    lastButtons_ = buttons;
    const CPoint local = toLocal(where);
    // While a modal view is open its answer is final, and the children behind it are not tried.
    if (modalView_)
        return tryDeliverWheel(modalView_, local, distance, buttons);
    for (size_t i = children_.size(); i-- > 0;) {
        // The index is tested again each round because a wheel handler can shrink children_ even
        // when it answers false.
        if (i < children_.size() && tryDeliverWheel(children_[i], local, distance, buttons))
            return true;
    }
    return false;
}

// An answer of -1 means not handled and passes the key on: focus view, modal view, then the
// container. Tab moves the focus only when all of them decline, and Shift reverses the direction.
int32_t CFrame::keyDown(const KeyRecord& key)
{
    if (focusView_) {
        Retained<CView> hold = Retained<CView>::share(focusView_);
        if (const int32_t answer = hold->keyDown(key); answer != -1)
            return answer;
    }
    if (modalView_) {
        Retained<CView> hold = Retained<CView>::share(modalView_);
        if (const int32_t answer = hold->keyDown(key); answer != -1)
            return answer;
    }
    if (const int32_t answer = CViewContainer::keyDown(key); answer != -1)
        return answer;
    if (key.virtualKey == kKeyTab)
        return advanceNextFocusView(focusView_, (key.modifier & kModifierShift) != 0) ? 1 : -1;
    return -1;
}

int32_t CFrame::keyUp(const KeyRecord& key)
{
    if (focusView_) {
        Retained<CView> hold = Retained<CView>::share(focusView_);
        if (const int32_t answer = hold->keyUp(key); answer != -1)
            return answer;
    }
    if (modalView_) {
        Retained<CView> hold = Retained<CView>::share(modalView_);
        if (const int32_t answer = hold->keyUp(key); answer != -1)
            return answer;
    }
    return -1;
}

void CFrame::setViewSize(const CRect& rect, bool invalidate)
{
    setSize(rect.width(), rect.height());
    CViewContainer::setViewSize(rect, invalidate);
}

CVelmorraEditor* CFrame::getEditor()
{
    return editor_;
}

bool CFrame::isKindOf(const char* name) const
{
    return classNameIs(name, "CFrame") || CViewContainer::isKindOf(name);
}

CView* CFrame::clone() const
{
    return nullptr;
}

const char* CFrame::className() const
{
    return "CFrame";
}

// Forgets the modal view before the base class removes it, so removing it in the ordinary way also
// ends the modal state.
bool CFrame::removeView(CView* view, bool releaseIt)
{
    if (view && view == modalView_)
        modalView_ = nullptr;
    return CViewContainer::removeView(view, releaseIt);
}

// The pointers are cleared first because the views may be destroyed in the base call. The focus
// view gets no focusLost here.
bool CFrame::removeAll(bool releaseIt)
{
    modalView_ = nullptr;
    focusView_ = nullptr;
    setMouseOverView(nullptr);
    return CViewContainer::removeAll(releaseIt);
}

bool CFrame::advanceNextFocusView(CView* oldFocus, bool reverse)
{
    // An open modal view confines the focus: a container moves it among its own children, while a
    // plain view takes it once and then answers false.
    if (modalView_) {
        if (CViewContainer* container = asContainer(modalView_))
            return container->advanceNextFocusView(oldFocus, reverse);
        if (oldFocus == modalView_)
            return false;
        setFocusView(modalView_);
        return true;
    }
    if (!oldFocus && !focusView_)
        return CViewContainer::advanceNextFocusView(nullptr, reverse);
    CView* from = oldFocus ? oldFocus : focusView_;
    if (from->getParentView() != this) {
        // Up through the containers that hold it; the frame itself answers last.
        CView* child = from;
        for (CView* parent = from->getParentView(); CViewContainer* container = asContainer(parent);
             parent = parent->getParentView()) {
            if (container->advanceNextFocusView(child, reverse))
                return true;
            // The frame's own turn came in the call just above, where child is its direct child
            // and the branch below handles it, so there is nothing further up to ask.
            if (container == this)
                return false;
            child = parent;
        }
        return CViewContainer::advanceNextFocusView(from, reverse);
    }
    if (CViewContainer::advanceNextFocusView(from, reverse))
        return true;
    // No further view took the focus, so it is dropped and the caller learns that the round has
    // ended.
    setFocusView(nullptr);
    return false;
}

void CFrame::invalidateAll()
{
    invalidRect(size_);
    wholeFrameDirty_.store(false);
}

bool CFrame::frameSpare()
{
    return false;
}

void CFrame::drawNow()
{
    // Animations move on here, once per pass, and mark what they change dirty.
    stepAnimation();
    if (platform_)
        platform_->drawFrame();
}

void CFrame::frameSpare2() {}

unsigned CFrame::getTicks()
{
    return tickCount();
}

int CFrame::frameSpare3()
{
    return 0;
}

bool CFrame::getPosition(double& x, double& y)
{
    CPoint p;
    if (!platform_ || !platform_->getScreenPosition(p)) {
        x = y = 0.0;
        return false;
    }
    x = p.x;
    y = p.y;
    return true;
}

// Builds the window rectangle from the frame's present origin: with left at 10, a width of 200
// puts the right edge at 210. Without a platform window it changes nothing and answers false.
bool CFrame::setSize(double width, double height)
{
    if (!platform_)
        return false;
    const CRect r(size_.left, size_.top, size_.left + width, size_.top + height);
    platform_->setSize(r);
    CViewContainer::setViewSize(size_, true);
    return true;
}

bool CFrame::getSize(CRect& out)
{
    return getWindowSize(out);
}

bool CFrame::getWindowSize(CRect& out)
{
    return platform_ && platform_->getSize(out);
}

bool CFrame::setModalView(CView* view)
{
    if (!view) {
        // modalView_ is emptied before the removal, so code that runs during it no longer sees a
        // modal view.
        if (CView* modal = std::exchange(modalView_, nullptr))
            CViewContainer::removeView(modal, true);
        return true;
    }
    // One modal view at a time, and it must not be attached yet. On false the view was not taken.
    if (modalView_ || view->isAttached())
        return false;
    // Set before addView so that code running while the view attaches already finds it as the
    // modal one; a failed add undoes it.
    modalView_ = view;
    if (!addView(view)) {
        modalView_ = nullptr;
        return false;
    }
    return true;
}

CView* CFrame::getModalView()
{
    return modalView_;
}

// Without an editor or a parameter the call does nothing, and the same goes for endEdit and
// performEdit.
void CFrame::beginEdit(Orvek::ParameterProperty* parameter)
{
    if (editor_ && parameter)
        editor_->beginEdit(parameter);
}

void CFrame::endEdit(Orvek::ParameterProperty* parameter)
{
    if (editor_ && parameter)
        editor_->endEdit(parameter);
}

void CFrame::performEdit(Orvek::ParameterProperty* parameter)
{
    if (editor_ && parameter)
        editor_->performEdit(parameter);
}

CPoint CFrame::getLastMousePoint()
{
    return lastMousePoint_;
}

bool CFrame::getCurrentMousePosition(CPoint& out)
{
    out = lastMousePoint_;
    return true;
}

int32_t CFrame::getCurrentMouseButtons()
{
    int32_t buttons = 0;
    if (platform_ && platform_->getCurrentMouseButtons(buttons))
        return buttons;
    // The fallback is the word stored by the latest mouse event, after any change mouseDown made
    // to it.
    return lastButtons_;
}

void CFrame::setCursor(int32_t type)
{
    if (platform_)
        platform_->setMouseCursor(type);
}

void CFrame::setFocusView(CView* view)
{
    // Calls made from within a focus change, such as from focusLost, are ignored, which prevents
    // recursion.
    if (view == focusView_ || focusChanging_)
        return;
    focusChanging_ = true;
    CView* old = focusView_;
    // Stored before focusLost runs, so the old view already sees its successor when it asks for
    // the focus view.
    focusView_ = view;
    if (view && view->wantsFocus())
        view->setDirty(true);
    if (old) {
        if (old->wantsFocus())
            old->setDirty(true);
        old->focusLost();
    }
    focusChanging_ = false;
}

CView* CFrame::getFocusView()
{
    return focusView_;
}

// Drops each pointer the frame keeps to the view, so none outlives it. The focus is cleared
// directly, without the focusLost call that setFocusView makes.
void CFrame::onViewRemoved(CView* view)
{
    if (!view)
        return;
    if (getMouseOverView() == view)
        setMouseOverView(nullptr);
    if (getMouseDownView() == view)
        setMouseDownView(nullptr);
    if (focusView_ == view)
        focusView_ = nullptr;
    if (modalView_ == view)
        modalView_ = nullptr;
}

void CFrame::frameSpare4() {}

IOSOptionMenu* CFrame::createPlatformOptionMenu()
{
    return platform_ ? platform_->createOptionMenu() : nullptr;
}

IOSTextEdit* CFrame::createPlatformTextEdit(ITextEditCallback* callback)
{
    return platform_ ? platform_->createTextEdit(callback) : nullptr;
}

void CFrame::frameSpare5() {}

// Answers -1 when no editor is set, so callers must check before computing with the tempo.
float CFrame::getTempo()
{
    return editor_ ? editor_->getTempo() : -1.0f;
}

void CFrame::setValueText(const char* /*text*/) {}

} // namespace Velmo
