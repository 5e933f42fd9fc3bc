#pragma once
// The window messages between tasks and windows, with their fixed numbers, and the calls that hand work
// to the user-interface thread. Delivery is synchronous: the sender goes on only after the handler ran.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <functional>
#include <string>

enum class Msg : int {
    CommandState = 1025,   // main window; 0 a document is closing, 1 active document busy, 2 idle
    Progress = 1026,       // document; 0 step, other done
    StatusText = 1027,     // main window; text number (for 3: lParam non-zero = row)
    Busy = 1028,           // document; 0 busy, other idle
    PartnerFormat = 1029,  // main window; sender's pair number, 2 x format + test flag
    MainState = 1031,      // main window; 0 normal, 1 minimized, other maximized
    BusyAll = 1033,        // main window; 0 release, other seize
};

// The word parameters of the messages that carry a state.
enum class BusyParam : long { Busy = 0, Idle = 1 };                       // Msg::Busy
enum class BusyAllParam : long { Release = 0, Seize = 1 };                // Msg::BusyAll
enum class ProgressParam : long { Step = 0, Done = 1 };                   // Msg::Progress
enum class CommandStateParam : long { Closing = 0, Busy = 1, Idle = 2 };  // Msg::CommandState

// A document's task priority, as its options store it.
enum class TaskPriority { Low = 0, Normal = 1, High = 2 };

// A window that receives messages. Unknown numbers give 0.
class MessageTarget {
  public:
    virtual long handleMessage(Msg msg, long wParam, long lParam) = 0;

  protected:
    ~MessageTarget() = default;
};

// Runs the target's handler on the user-interface thread and returns its result; 0 when the target is
// gone or receives no messages.
long sendMessage(QObject* target, Msg msg, long wParam, long lParam);
long sendMessage(const QPointer<QObject>& target, Msg msg, long wParam, long lParam);
template <typename Param>
long sendMessage(QObject* target, Msg msg, Param wParam, long lParam = 0) {
    return sendMessage(target, msg, static_cast<long>(wParam), lParam);
}

// Runs work on the user-interface thread while the caller waits (at once when called there). Nothing
// runs when guard is gone; the result tells whether it ran.
bool runOnUi(const QPointer<QObject>& guard, const std::function<void()>& work);

// The thread priority of a document's priority: low idle, normal normal, high highest.
QThread::Priority threadPriority(TaskPriority priority);

class QWidget;

// The program's own message boxes, each with one OK button, after a beep unless told otherwise: "Błąd" (an
// error), "Uwaga" (wrong input in a dialog) or "Ostrzeżenie" (a warning). From any thread: the box is shown
// on the user-interface thread while the caller waits; over parent, or else the active window.
enum class MessageTitle { Error, Attention, Warning };
void showMessage(MessageTitle title, const QString& text, QWidget* parent = nullptr, bool beep = true);
// The "Błąd" box of a failure; a data operation's message is Windows-1250.
void reportError(const std::string& cp1250Text);
void reportError(const QString& text);
