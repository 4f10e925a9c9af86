import { render, screen } from "@testing-library/react";
import { useEffect } from "react";
import { describe, expect, it } from "vitest";
import { HeaderActionProvider, PageHero, useHeaderActionSlot } from "./PageHero";

function HeaderSlot() {
  const setSlot = useHeaderActionSlot()?.setSlot;
  useEffect(() => {
    const slot = document.createElement("div");
    slot.dataset.testid = "header-slot";
    document.body.append(slot);
    setSlot?.(slot);
    return () => slot.remove();
  }, [setSlot]);
  return null;
}

describe("the page hero", () => {
  it("draws its action in the layout's header slot too", async () => {
    render(
      <HeaderActionProvider>
        <HeaderSlot />
        <PageHero title="Membros" subtitle="Acme" action={<button type="button">Convidar</button>} />
      </HeaderActionProvider>,
    );
    expect(await screen.findByTestId("header-slot")).toContainElement(screen.getAllByRole("button", { name: "Convidar" })[1] ?? null);
    expect(screen.getAllByRole("button", { name: "Convidar" })).toHaveLength(2);
  });

  it("shows the action once without a slot, and the title as a button with a title action", () => {
    render(<PageHero title="Membros" onTitleClick={() => undefined} action={<button type="button">Convidar</button>} />);
    expect(screen.getAllByRole("button", { name: "Convidar" })).toHaveLength(1);
    expect(screen.getByRole("button", { name: "Membros" })).toBeInTheDocument();
  });
});
