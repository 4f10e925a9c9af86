import { act, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { scriptApi, signIn } from "../core/enterprise/testing";
import { MentionTextarea, type Mention } from "./MentionTextarea";
import { newQueryClient, WidgetFrame } from "./testing";

const USERS = [{ id: 2, name: "Bruno Lima" }];

beforeEach(() => {
  signIn();
  scriptApi({});
});

function renderBox(initial: string) {
  const onChange = vi.fn();
  const onMentionsChange = vi.fn<(mentions: Mention[]) => void>();
  let setValue: (value: string) => void = () => undefined;
  function Host() {
    const [value, set] = useState(initial);
    setValue = set;
    return <MentionTextarea value={value} onChange={onChange} onMentionsChange={onMentionsChange} usersOverride={USERS} placeholder="Escreva" />;
  }
  render(
    <WidgetFrame queryClient={newQueryClient()}>
      <Host />
    </WidgetFrame>,
  );
  return { box: screen.getByRole("textbox"), onChange, onMentionsChange, setValue: (value: string) => act(() => setValue(value)) };
}

describe("the mention box", () => {
  it("shows a value from outside, mentions as chips, and reports the mentions", () => {
    const { box, onMentionsChange } = renderBox("Oi @Bruno Lima");
    expect(box.textContent).toBe("Oi @Bruno Lima");
    expect(box.querySelector("[data-mention]")?.getAttribute("contenteditable")).toBe("false");
    expect(onMentionsChange).toHaveBeenLastCalledWith([expect.objectContaining({ type: "mention", value: "Bruno Lima", user_id: 2 })]);
  });

  it("replaces its content with a value from outside only while it has no focus", () => {
    const { box, setValue } = renderBox("primeiro");
    act(() => box.focus());
    setValue("segundo");
    expect(box.textContent).toBe("primeiro");

    act(() => box.blur());
    setValue("terceiro");
    expect(box.textContent).toBe("terceiro");
  });

  it("hands each edit's text, marks included, to onChange, once per change", () => {
    const { box, onChange } = renderBox("");
    box.innerHTML = "um <b>dois</b>";
    fireEvent.input(box);
    fireEvent.input(box);
    expect(onChange.mock.calls).toEqual([["um *dois*"]]);
    expect(screen.queryByText("Escreva")).toBeNull();
  });
});
