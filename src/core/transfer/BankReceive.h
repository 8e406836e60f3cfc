#pragma once
#include <cstdint>
#include <string>

namespace vez3 {

// The bank receive (the Receive window's work): one program request 05 at a
// time, each answered dump stored by Program_Module::Sound_Dump, which calls
// back Fire_Req with the next request; a pause between the dump and the next
// request, and a timeout after each request (the first one too) that asks
// whether to request again. One question at a time: while it is open nothing
// more is requested (a dump that arrives meanwhile is stored, and its next
// request waits for the answer); OK asks again for the program that did not
// come and goes on from there, Cancel stops the receive. Start begins again
// only when no receive is running (a stray Return or click never restarts one).
// Once the output is gone (its JACK server ended) there is nothing to request
// again on: no question, the receive stops and says once where.
//
// The window owns the controls and the two timers; it implements View and
// forwards its buttons, slider and timers to this object.
class BankReceive {
public:
  // A dump takes about 1.5 s at 31250 baud and arrives only whole, so the
  // answer is waited for 1200 ms beyond that.
  static constexpr int kTimeoutMs = 1200 + 1500;
  // The timeout in use: kTimeoutMs for the Vez 3. A synthesizer that answers
  // at once (the simulated one of the end-to-end tests) may be given less.
  static inline int TimeoutMs = kTimeoutMs;
  static constexpr const char *kRetryQuestion = "Data not received or received incomplete - request again?";

  class View {
  public:
    virtual ~View() = default;
    virtual void set_SType(const std::string &text) = 0;
    virtual void set_Stat(const std::string &text) = 0;
    virtual void set_PBar(std::int64_t value) = 0;
    virtual void set_PBarMaximum(std::int64_t value) = 0;
    // The slider's position (raising no change) and the pause text.
    virtual void set_Slider(std::int64_t value) = 0;
    virtual void set_Pause(const std::string &text) = 0;
    // Timer1: one shot after periodMs (the pause before a request).
    virtual void StartTimer1(std::int64_t periodMs) = 0;
    // TimerREC: one shot after periodMs (the answer's deadline); stop.
    virtual void StartTimerREC(std::int64_t periodMs) = 0;
    virtual void StopTimerREC() = 0;
    // The retry question (Cancel and OK); the answer 1 OK, else Cancel.
    virtual int AskRetry(const std::string &text) = 0;
    virtual void Close() = 0;
    // The Start button usable (no receive running) or not.
    virtual void EnableStart(bool) {}
  };

  explicit BankReceive(View &view);
  ~BankReceive();

  // The receive of the open Receive window (the last one made), null while
  // none is open: the received program dumps go on with it.
  static BankReceive *Active();
  View &view() { return view_; }

  std::int64_t FireReq = 5, FireHH = 0, FireLL = 0;
  // Request timer period (the pause + 1 ms).
  std::int64_t Timer1Period = 10;

  // Heading by mode (1-8 one bank, 10 all eight banks) and the receive type.
  void ShowMe(int mode);
  void Event_Activate();
  void HScroll1_ValueChanged(std::int64_t value);
  void StartCom_Action();
  void Timer1_Action();
  void TimerREC_Action();
  // The next request after a stored dump (Sound_Dump).
  void Fire_Req(std::int64_t kind, std::int64_t bank, std::int64_t program);
  // The window is closing: all bank views refreshed, the receive ended.
  void Event_Close();

  // The status line after Cancel stopped the receive before that slot.
  static std::string StoppedAt(std::int64_t bank, std::int64_t program);
  // What is said when the output went away before that slot came in: what was
  // not received, and why the output closed when `why` says it ("the JACK
  // server ended").
  static std::string CutText(int mode, std::int64_t bank, std::int64_t program, const std::string &why);

  static std::string HeadingShown(int mode);
  static std::string StatusAfterStart(int mode);

private:
  void Request();
  void Stop();
  void Cut();
  View &view_;
  bool asking_ = false;
  bool stopped_ = false;
  // From Start to Cancel or the end.
  bool running_ = false;
  int mode_ = 0;
  // Fire_Req calls so far: a dump that arrives while the question is open
  // makes the question's answer moot.
  std::int64_t fired_ = 0;
};

} // namespace vez3
