import { screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { expect, it } from "vitest";
import { renderKit } from "../testing/renderKit";
import { PageBreadcrumbs, type Crumb } from "./PageBreadcrumbs";

const crumbs = (count: number): Crumb[] => Array.from({ length: count }, (_, index) => ({ label: `Pasta ${index + 1}`, href: `/c/ent/f/${index + 1}` }));

function row() {
  return screen.getAllByRole("listitem").filter((item) => item.getAttribute("data-slot") === "breadcrumb-item");
}

it("shows home and up to four crumbs, the second-to-last as plain text", () => {
  renderKit(<PageBreadcrumbs enterpriseUuid="ent" crumbs={crumbs(4)} />);
  expect(screen.getByRole("link", { name: "Home" })).toHaveAttribute("href", "/c/ent");
  expect(row().map((item) => item.textContent)).toEqual(["", "Pasta 1", "Pasta 2", "Pasta 3", "Pasta 4"]);
  expect(screen.getByText("Pasta 3")).not.toHaveAttribute("href");
  expect(screen.getByRole("link", { name: "Pasta 4" })).toHaveAttribute("href", "/c/ent/f/4");
  expect(screen.queryByRole("button", { name: "More" })).not.toBeInTheDocument();
});

it("folds fifteen crumbs into home, a menu of the twelve middle ones and the last two", async () => {
  renderKit(<PageBreadcrumbs enterpriseUuid="ent" crumbs={crumbs(15)} />);
  expect(row()).toHaveLength(4);
  expect(screen.queryByText("Pasta 1")).not.toBeInTheDocument();
  expect(screen.getByText("Pasta 14")).toBeInTheDocument();
  expect(screen.getByRole("link", { name: "Pasta 15" })).toBeInTheDocument();

  await userEvent.click(screen.getByRole("button", { name: "More" }));
  const entries = within(screen.getByRole("menu")).getAllByRole("menuitem");
  expect(entries.map((entry) => entry.textContent)).toEqual(crumbs(15).slice(1, 13).map((crumb) => crumb.label));
});
