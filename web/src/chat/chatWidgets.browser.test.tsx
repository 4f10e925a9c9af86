// The chat widgets in Chromium, where a real editable box, clipboard and layout run.

import "../styles/main.css";
import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { userEvent } from "vitest/browser";
import { signIn } from "../test/session";
import { ChatImageViewer, type ViewerItem } from "./ChatImageViewer";
import { MentionTextarea } from "./MentionTextarea";
import twoPagesPdf from "./testdata/two-pages.pdf?url";
import { newQueryClient, WidgetFrame } from "./testing";

const USERS = [
  { id: 2, name: "Bruno Lima" },
  { id: 3, name: "Carla Dias" },
];

beforeEach(() => {
  signIn({ token: "fixture-token-ana" });
});

afterEach(() => cleanup());

function renderBox() {
  const onChange = vi.fn<(text: string) => void>();
  render(
    <WidgetFrame queryClient={newQueryClient()}>
      <MentionTextarea value="" onChange={onChange} usersOverride={USERS} />
    </WidgetFrame>,
  );
  const box = screen.getByRole("textbox");
  const lastText = () => onChange.mock.lastCall?.[0];
  return { box, lastText };
}

describe("the mention box", () => {
  it("turns @ and letters, then Enter, into an atomic chip and a blank, which Backspace removes whole", async () => {
    const { box, lastText } = renderBox();
    await userEvent.click(box);
    await userEvent.keyboard("Oi @bru");
    const option = await screen.findByRole("option", { name: "Bruno Lima" });
    expect(option).toHaveAttribute("aria-selected", "true");
    await userEvent.keyboard("{Enter}");

    await waitFor(() => expect(lastText()).toBe("Oi @Bruno Lima "));
    const chip = box.querySelector("[data-mention]");
    expect(chip).toHaveAttribute("contenteditable", "false");
    expect(screen.queryByRole("listbox")).toBeNull();

    await userEvent.keyboard("x");
    await waitFor(() => expect(lastText()).toBe("Oi @Bruno Lima x"));
    await userEvent.keyboard("{Backspace}{Backspace}");
    await waitFor(() => expect(lastText()).toBe("Oi @Bruno Lima"));
    await userEvent.keyboard("{Backspace}");
    await waitFor(() => expect(lastText()).toBe("Oi "));
    expect(box.querySelector("[data-mention]")).toBeNull();
  });

  it("moves through the candidates with the arrows and closes them with Escape", async () => {
    const { box, lastText } = renderBox();
    await userEvent.click(box);
    await userEvent.keyboard("@");
    await screen.findByRole("listbox");
    expect(screen.getAllByRole("option").map((option) => option.getAttribute("aria-label"))).toEqual(["@all", "Bruno Lima", "Carla Dias"]);
    await userEvent.keyboard("{ArrowDown}{ArrowDown}");
    expect(screen.getByRole("option", { name: "Carla Dias" })).toHaveAttribute("aria-selected", "true");
    await userEvent.keyboard("{Escape}");
    expect(screen.queryByRole("listbox")).toBeNull();
    await userEvent.keyboard("{Enter}a");
    await waitFor(() => expect(lastText()).toBe("@\na"));
  });

  it("shows the hover card of a mentioned person", async () => {
    render(
      <WidgetFrame queryClient={newQueryClient()}>
        <MentionTextarea value="Oi @Bruno Lima" onChange={() => undefined} usersOverride={USERS} />
      </WidgetFrame>,
    );
    const chip = await waitFor(() => {
      const found = screen.getByRole("textbox").querySelector("[data-mention]");
      expect(found?.querySelector("[data-mention-hover]")).not.toBeNull();
      return found as HTMLElement;
    });
    await userEvent.hover(chip);
    await waitFor(() => expect(document.querySelector("[data-user-hover-card='2']")).toHaveTextContent("Bruno Lima"));
  });

  it("takes pasted HTML in as its text", async () => {
    const { box, lastText } = renderBox();
    await userEvent.click(box);
    const data = new DataTransfer();
    data.setData("text/html", "<b>forte</b> <a href='https://example.com'>link</a><script>x()</script>");
    data.setData("text/plain", "forte link");
    act(() => {
      box.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    });
    await waitFor(() => expect(lastText()).toBe("forte link"));
    expect(box.querySelector("b, a, script")).toBeNull();
  });
});

const IMAGES: ViewerItem[] = ["a.png", "b.png", "c.png"].map((name) => ({ url: `${location.origin}/${name}`, name, kind: "image" }));

function ViewerHost() {
  const [index, setIndex] = useState<number | null>(0);
  return <ChatImageViewer items={IMAGES} index={index} onIndexChange={setIndex} onClose={() => setIndex(null)} />;
}

function pointer(target: Element, type: string, x: number, y: number) {
  target.dispatchEvent(new PointerEvent(type, { pointerId: 7, button: 0, clientX: x, clientY: y, bubbles: true }));
}

describe("the media viewer", () => {
  it("moves with the arrows, zooms, pans while zoomed and closes with Escape", async () => {
    render(
      <WidgetFrame queryClient={newQueryClient()}>
        <ViewerHost />
      </WidgetFrame>,
    );
    const title = () => screen.getByRole("dialog").querySelector("h2")?.textContent;
    await waitFor(() => expect(title()).toBe("a.png"));
    expect(screen.queryByRole("button", { name: "Anterior" })).toBeNull();
    for (const expected of ["b.png", "c.png", "c.png"]) {
      await userEvent.keyboard("{ArrowRight}");
      await waitFor(() => expect(title()).toBe(expected));
    }
    await userEvent.keyboard("{ArrowLeft}");
    await waitFor(() => expect(title()).toBe("b.png"));

    const stage = () => screen.getByRole("dialog").querySelector("[data-viewer-stage]") as HTMLElement;
    pointer(stage(), "pointerdown", 400, 400);
    pointer(stage(), "pointermove", 450, 420);
    pointer(stage(), "pointerup", 450, 420);
    expect(stage().dataset.offset).toBe("0,0");

    await userEvent.click(screen.getByRole("button", { name: "Aumentar zoom" }));
    await userEvent.click(screen.getByRole("button", { name: "Aumentar zoom" }));
    expect(stage().dataset.scale).toBe("2");
    act(() => {
      stage().dispatchEvent(new WheelEvent("wheel", { deltaY: -100, bubbles: true, cancelable: true }));
    });
    expect(stage().dataset.scale).toBe("2.5");

    act(() => {
      pointer(stage(), "pointerdown", 400, 400);
      pointer(stage(), "pointermove", 450, 420);
      pointer(stage(), "pointermove", 470, 390);
      pointer(stage(), "pointerup", 470, 390);
    });
    expect(stage().dataset.offset).toBe("70,-10");
    const image = screen.getByRole("img", { name: "b.png" });
    expect(image.style.transform).toBe("translate(70px, -10px) scale(2.5)");

    await userEvent.click(screen.getByRole("button", { name: "Redefinir zoom" }));
    expect(stage().dataset.offset).toBe("0,0");
    await userEvent.keyboard("{ArrowRight}");
    await waitFor(() => expect(title()).toBe("c.png"));
    expect(stage().dataset.scale).toBe("1");

    await userEvent.keyboard("{Escape}");
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
  });
});

it("draws every page of a PDF in the viewer", async () => {
  const url = new URL(twoPagesPdf, location.origin).href;
  render(
    <WidgetFrame queryClient={newQueryClient()}>
      <ChatImageViewer items={[{ url, name: "dois.pdf", kind: "document", isPdf: true }]} index={0} onIndexChange={() => undefined} onClose={() => undefined} />
    </WidgetFrame>,
  );
  // The renderer and its worker load on first use; a loaded machine takes its time.
  await waitFor(() => expect(document.querySelector("[data-pdf-pages]")).not.toHaveAttribute("data-loading"), { timeout: 50_000 });
  expect(document.querySelectorAll("canvas[data-pdf-page]")).toHaveLength(2);
}, 60_000);
