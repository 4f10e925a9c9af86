import { act, screen } from "@testing-library/react";
import { createRoot } from "react-dom/client";
import { afterEach, expect, it, vi } from "vitest";
import { renderApp } from "./root";

vi.mock("./App", () => ({ App: () => <p>application</p> }));
vi.mock("react-dom/client", async (original) => {
  const client = await original<typeof import("react-dom/client")>();
  return { ...client, createRoot: vi.fn(client.createRoot) };
});

afterEach(() => {
  act(() => window.__oxelRoot?.unmount());
  delete window.__oxelRoot;
  document.body.replaceChildren();
});

it("creates the page's root once and renders into it again on a second evaluation", () => {
  const element = document.createElement("div");
  element.id = "root";
  document.body.append(element);

  act(() => renderApp());
  const root = window.__oxelRoot;
  act(() => renderApp());

  expect(createRoot).toHaveBeenCalledTimes(1);
  expect(createRoot).toHaveBeenCalledWith(element);
  expect(window.__oxelRoot).toBe(root);
  expect(screen.getAllByText("application")).toHaveLength(1);
});
