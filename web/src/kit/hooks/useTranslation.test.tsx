import { act, render, screen } from "@testing-library/react";
import { createInstance, type BackendModule, type i18n as I18n } from "i18next";
import { Suspense } from "react";
import { I18nextProvider } from "react-i18next";
import { describe, expect, it } from "vitest";
import { useTranslation } from "./useTranslation";

const TABLES: Record<string, Record<string, string>> = { "pt-BR": { greeting: "Olá", named: "Olá, {{name}}" }, en: { greeting: "Hello", named: "Hello, {{name}}" } };

/** An instance whose tables arrive once the test opens the gate. */
function instanceWithSlowTables() {
  let open = () => {};
  const gate = new Promise<void>((resolve) => (open = resolve));
  const backend: BackendModule = {
    type: "backend",
    init: () => {},
    read: (language, _namespace, done) => void gate.then(() => done(null, TABLES[language])),
  };
  const instance = createInstance().use(backend);
  void instance.init({ lng: "pt-BR", fallbackLng: false, ns: ["translation"], defaultNS: "translation", interpolation: { escapeValue: false } });
  return { instance, open: () => act(async () => open()) };
}

const seenT: unknown[] = [];

function Greeting() {
  const { t } = useTranslation();
  seenT.push(t);
  return (
    <p>
      {t("greeting", "fallback")}|{t("named", { name: "Ana" })}|{t("named", { name: "Bia" })}
    </p>
  );
}

const renderWith = (instance: I18n) =>
  render(
    <I18nextProvider i18n={instance}>
      <Suspense fallback={<p>waiting</p>}>
        <Greeting />
        <Greeting />
      </Suspense>
    </I18nextProvider>,
  );

describe("useTranslation", () => {
  it("suspends until the provider's instance has its table, then follows its language with a new t; texts with values are filled each time", async () => {
    const { instance, open } = instanceWithSlowTables();
    renderWith(instance);
    expect(screen.getByText("waiting")).toBeTruthy();
    await open();
    expect(await screen.findAllByText("Olá|Olá, Ana|Olá, Bia")).toHaveLength(2);
    const before = seenT.at(-1);
    await act(() => instance.changeLanguage("en"));
    expect(await screen.findAllByText("Hello|Hello, Ana|Hello, Bia")).toHaveLength(2);
    expect(seenT.at(-1)).not.toBe(before);
  });

  it("answers the given text when no instance is set up", () => {
    render(<Greeting />);
    expect(screen.getByText(/^fallback\|/)).toBeTruthy();
  });
});
