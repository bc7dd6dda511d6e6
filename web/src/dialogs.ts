// The message boxes, the question box and the input box, as the desktop's: modal, with
// a title, a text and an icon; only Yes goes on at a question.

const box = () => document.getElementById("MessageBox") as HTMLDialogElement;

function open(title: string, text: string, buttons: string[], question: boolean, input?: string) {
  const dialog = box();
  dialog.classList.toggle("question", question);
  dialog.querySelector(".boxtitle")!.textContent = title;
  dialog.querySelector(".boxtext")!.textContent = text.replace(/\r\n/g, "\n");
  const field = dialog.querySelector(".boxinput") as HTMLInputElement;
  field.hidden = input === undefined;
  field.value = input ?? "";
  const row = dialog.querySelector(".boxbuttons")!;
  row.replaceChildren(
    ...buttons.map((label) => {
      const b = document.createElement("button");
      b.value = label;
      b.textContent = label;
      return b;
    }),
  );
  dialog.returnValue = "";
  dialog.showModal();
  (input === undefined ? (row.firstElementChild as HTMLElement) : field).focus();
  return new Promise<{ answer: string; typed: string }>((resolve) => {
    dialog.addEventListener(
      "close",
      () => resolve({ answer: dialog.returnValue, typed: field.value }),
      { once: true },
    );
  });
}

// Boxes come one after another, never two at once.
let queue: Promise<unknown> = Promise.resolve();
function inTurn<T>(show: () => Promise<T>): Promise<T> {
  const next = queue.then(show);
  queue = next.catch(() => undefined);
  return next;
}

export function message(title: string, text: string): Promise<void> {
  return inTurn(() => open(title, text, ["OK"], false).then(() => undefined));
}

// Yes, No and Cancel: true for Yes only.
export function question(title: string, text: string): Promise<boolean> {
  return inTurn(() => open(title, text, ["Yes", "No", "Cancel"], true).then((r) => r.answer === "Yes"));
}

// OK and Cancel: the text typed, or "" when cancelled.
export function input(title: string, prompt: string, text = ""): Promise<string> {
  return inTurn(() =>
    open(title, prompt, ["OK", "Cancel"], false, text).then((r) => (r.answer === "OK" ? r.typed : "")),
  );
}

// A text to read (a file's, the help file's) in a window of its own.
export function showText(title: string, text: string): void {
  const dialog = document.getElementById("TextWindow") as HTMLDialogElement;
  dialog.querySelector(".boxtitle")!.textContent = title;
  dialog.querySelector(".textbody")!.textContent = text.replace(/\r\n?/g, "\n");
  const close = dialog.querySelector(".textclose") as HTMLButtonElement;
  close.onclick = () => dialog.close();
  dialog.showModal();
  (dialog.querySelector(".textbody") as HTMLElement).focus();
}

export function beep(): void {
  // A short tone where sound is allowed; silence is no failure.
  try {
    const audio = new AudioContext();
    const tone = audio.createOscillator();
    tone.frequency.value = 880;
    tone.connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.08);
    tone.onended = () => void audio.close();
  } catch {
    /* no sound here */
  }
}
