import { act, fireEvent, render, screen } from "@testing-library/react";
import { useRef } from "react";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { useOutsideClick, useCloseOnOutsidePointer } from "./useOutsideClick";

function Panel({ onOutside, open = true, ignore }: { onOutside: () => void; open?: boolean; ignore?: string }) {
  const ref = useRef<HTMLDivElement>(null);
  useOutsideClick(ref, onOutside);
  useCloseOnOutsidePointer(ref, open, onOutside, ignore);
  return (
    <>
      <div ref={ref}>
        <button type="button">dentro</button>
      </div>
      <div role="menu">menu</div>
      <button type="button" className="keep">ignorado</button>
      <button type="button">fora</button>
    </>
  );
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

it("reports presses outside, not inside the element or a floating menu", () => {
  const onOutside = vi.fn();
  render(<Panel onOutside={onOutside} open={false} />);
  fireEvent.mouseDown(screen.getByRole("button", { name: "dentro" }));
  fireEvent.mouseDown(screen.getByRole("menu"));
  expect(onOutside).not.toHaveBeenCalled();
  fireEvent.mouseDown(screen.getByRole("button", { name: "fora" }));
  expect(onOutside).toHaveBeenCalledTimes(1);
});

it("closes on an outside pointer press only from the next turn on, skipping ignored elements", () => {
  const onClose = vi.fn();
  render(<Panel onOutside={onClose} ignore=".keep" />);
  fireEvent.pointerDown(screen.getByRole("button", { name: "fora" }));
  expect(onClose).not.toHaveBeenCalled();

  act(() => vi.runAllTimers());
  fireEvent.pointerDown(screen.getByRole("button", { name: "ignorado" }));
  fireEvent.pointerDown(screen.getByRole("button", { name: "dentro" }));
  expect(onClose).not.toHaveBeenCalled();
  fireEvent.pointerDown(screen.getByRole("button", { name: "fora" }));
  expect(onClose).toHaveBeenCalledTimes(1);
});
