import { render, screen } from "@testing-library/react";
import { Suspense, type ReactNode } from "react";
import { expect, it } from "vitest";
import { lazyPage } from "./lazyPage";

const pageModule = async () => ({ Notes: ({ title }: { title: string }) => <h1>{title}</h1> });

const inSuspense = (node: ReactNode) => <Suspense fallback={<p>loading</p>}>{node}</Suspense>;

it("draws a preloaded page in the first render, with its properties, and never its fallback", async () => {
  const Page = lazyPage(pageModule, "Notes");
  await Page.preload();
  render(inSuspense(<Page title="Notas" />));
  expect(screen.getByRole("heading", { name: "Notas" })).toBeInTheDocument();
  expect(screen.queryByText("loading")).toBeNull();
});

it("shows the fallback until a page that was not preloaded is there", async () => {
  const Page = lazyPage(pageModule, "Notes");
  render(inSuspense(<Page title="Notas" />));
  expect(screen.getByText("loading")).toBeInTheDocument();
  expect(await screen.findByRole("heading", { name: "Notas" })).toBeInTheDocument();
});
