// The chat widgets in Chromium, where a real editable box, clipboard and layout run.

import "../styles/main.css";
import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { userEvent } from "vitest/browser";
import { signIn } from "../test/session";
import { MentionTextarea } from "./MentionTextarea";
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
