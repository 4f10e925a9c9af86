import { act, render, screen } from "@testing-library/react";
import { Suspense, useState } from "react";
import { describe, expect, it } from "vitest";
import { lazyPage } from "./lazyPage";

function Counter() {
  const [count, setCount] = useState(0);
  return <button onClick={() => setCount(count + 1)}>count {count}</button>;
}

const counterModule = () => Promise.resolve({ Counter });

describe("lazyPage", () => {
  it("draws a preloaded page in its first render, with no fallback", async () => {
    const Page = lazyPage(counterModule, "Counter");
    Page.preload();
    await act(async () => undefined);

    render(
      <Suspense fallback={<p>loading</p>}>
        <Page />
      </Suspense>,
    );
    expect(screen.getByRole("button")).toHaveTextContent("count 0");
  });

  it("suspends until its module arrives, then keeps the page mounted across renders", async () => {
    const Page = lazyPage(counterModule, "Counter");
    const view = render(
      <Suspense fallback={<p>loading</p>}>
        <Page />
      </Suspense>,
    );
    expect(screen.getByText("loading")).toBeInTheDocument();
    const button = await screen.findByRole("button");
    act(() => button.click());
    expect(button).toHaveTextContent("count 1");

    view.rerender(
      <Suspense fallback={<p>loading</p>}>
        <Page />
      </Suspense>,
    );
    expect(screen.getByRole("button")).toBe(button);
    expect(button).toHaveTextContent("count 1");
  });
});
