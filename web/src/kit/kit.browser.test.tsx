// The kit drawn in Chromium, in the light and the dark theme: screenshots for looking at the
// components (written to build/kit-screenshots/) and checks of what only a real layout shows.

import "../styles/main.css";
import { act, cleanup, render, screen } from "@testing-library/react";
import { Bell, CalendarDays, Inbox, LayoutGrid, List, Plus, Settings, Tag } from "lucide-react";
import type { ReactNode } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { page } from "vitest/browser";
import { toast, Toaster } from "./toast";
import { Avatar } from "./avatar/Avatar";
import { AvatarGroup } from "./avatar/AvatarGroup";
import { MemberRow } from "./avatar/MemberRow";
import { Badge } from "./Badge";
import { LogoFullW, OxelIcon, OxelLogoAnimated } from "./brand/logos";
import { ColorPicker, ColorPickerArea, ColorPickerHueSlider, ColorPickerInput, ColorPickerSwatch } from "./colour/ColorPicker";
import { DateTimeRangePicker } from "./dates/DateTimeRangePicker";
import { EmojiPicker } from "./emoji/EmojiPicker";
import { AnimatedEmpty } from "./feedback/AnimatedEmpty";
import { CheckmarkConclusion } from "./feedback/CheckmarkConclusion";
import { OfflineContentNotice } from "./feedback/OfflineContentNotice";
import { ViewSkeleton } from "./feedback/skeletons";
import { MediaPlayer, MediaPlayerControls, MediaPlayerFullscreen, MediaPlayerLoop, MediaPlayerPlay, MediaPlayerPlaybackSpeed, MediaPlayerSeek, MediaPlayerVideo, MediaPlayerVolume } from "./media/MediaPlayer";
import { CurrencyInput } from "./money/CurrencyInput";
import { PageBreadcrumbs } from "./page/PageBreadcrumbs";
import { PageHeader } from "./page/PageHeader";
import { ToolbarMenuButton } from "./page/ToolbarMenuButton";
import { PhoneInput } from "./phone/PhoneInput";
import { AnimatedTabs } from "./tabs/AnimatedTabs";
import { KitFrame } from "./testing/renderKit";
import { Alert, AlertDescription, AlertTitle } from "./ui/alert";
import { BadgeBase } from "./ui/badge";
import { Button } from "./ui/button";
import { Calendar } from "./ui/calendar";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "./ui/card";
import { Checkbox } from "./ui/checkbox";
import { Field, FieldDescription, FieldLabel } from "./ui/field";
import { Input } from "./ui/input";
import { RadioGroup, RadioGroupItem } from "./ui/radio-group";
import { Slider } from "./ui/slider";
import { Spinner } from "./ui/spinner";
import { Switch } from "./ui/switch";
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from "./ui/table";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "./ui/tabs";

const THEMES = ["light", "dark"] as const;
// Relative to this file: web/test-results/kit-screenshots (not kept in the repository).
const SHOTS = "../../test-results/kit-screenshots";

function setTheme(theme: (typeof THEMES)[number], forceLight = false) {
  const root = document.documentElement;
  root.classList.toggle("dark", theme === "dark");
  root.classList.toggle("light", theme === "light");
  root.classList.toggle("force-light", forceLight);
}

async function shoot(name: string, element: HTMLElement) {
  await document.fonts.ready;
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  await page.screenshot({ path: `${SHOTS}/${name}.png`, element });
}

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="flex flex-col gap-3">
      <h2 className="text-xs font-semibold tracking-wide text-muted-foreground uppercase">{title}</h2>
      <div className="flex flex-wrap items-center gap-3">{children}</div>
    </section>
  );
}

const PEOPLE = [
  { id: 1, name: "Ana Souza", color: "roxo" },
  { id: 2, name: "Bruno Lima", color: "#16a34a" },
  { id: 3, name: "Carla Dias" },
  { id: 4, name: "Davi Rocha", color: "laranja" },
  { id: 5, name: "Eva Nunes" },
];

function Gallery() {
  return (
    <div data-testid="gallery" className="flex w-[1100px] flex-col gap-6 bg-background p-6 text-foreground">
      <PageHeader
        title="Interface kit"
        breadcrumbs={<PageBreadcrumbs enterpriseUuid="ent" crumbs={[{ label: "Marketing", href: "/c/ent/f/1" }, { label: "Campanhas", href: "/c/ent/f/2" }, { label: "Q3", href: "/c/ent/e/3/k" }]} />}
        right={
          <>
            <ToolbarMenuButton filterActive>
              <LayoutGrid /> Filtros
            </ToolbarMenuButton>
            <ToolbarMenuButton settingActive aria-label="Configurações">
              <Settings />
            </ToolbarMenuButton>
          </>
        }
        className="rounded-2xl border"
      />
      <Section title="Buttons">
        <Button data-testid="button-default">Salvar</Button>
        <Button variant="destructive">Excluir</Button>
        <Button variant="outline">Cancelar</Button>
        <Button variant="secondary">Secundário</Button>
        <Button variant="ghost">Ghost</Button>
        <Button variant="link">Link</Button>
        <Button size="sm" data-testid="button-sm">
          <Plus /> Pequeno
        </Button>
        <Button size="xs">Mínimo</Button>
        <Button size="lg" data-testid="button-lg">
          Grande
        </Button>
        <Button size="icon" aria-label="Notificações" data-testid="button-icon">
          <Bell />
        </Button>
        <Button size="icon-sm" variant="outline" aria-label="Caixa">
          <Inbox />
        </Button>
        <Button size="icon-lg" variant="secondary" aria-label="Etiqueta">
          <Tag />
        </Button>
        <Button disabled>Desativado</Button>
        <Spinner />
      </Section>
      <Section title="Badges and avatars">
        <BadgeBase>Padrão</BadgeBase>
        <BadgeBase variant="secondary">Secundário</BadgeBase>
        <BadgeBase variant="destructive">Erro</BadgeBase>
        <BadgeBase variant="outline">Contorno</BadgeBase>
        <Badge name="Urgente" color="#6366f1" onRemove={() => undefined} />
        <Badge name="Design" color="rosa" icon={<Tag className="size-3" />} />
        {(["xs", "sm", "md", "lg", "xl", "2xl"] as const).map((size, index) => (
          <Avatar key={size} person={PEOPLE[index % PEOPLE.length]} size={size} />
        ))}
        <Avatar person={{ name: "Soft" }} color="#db2777" variant="soft" size="lg" />
        <AvatarGroup people={PEOPLE} />
        <MemberRow member={{ ...PEOPLE[0], email: "ana@oxel.test" }} presence="online" suffix="(você)" isSelf className="w-64" />
        <MemberRow member={{ ...PEOPLE[1], email: "bruno@parceiro.test" }} presence="absent" external className="w-64" />
      </Section>
      <Section title="Fields">
        <Field className="w-64">
          <FieldLabel htmlFor="kit-name">Nome</FieldLabel>
          <Input id="kit-name" placeholder="Digite o nome" />
          <FieldDescription>Como aparece para a equipe.</FieldDescription>
        </Field>
        <Checkbox defaultChecked aria-label="Marcado" />
        <Switch defaultChecked aria-label="Ligado" />
        <RadioGroup defaultValue="a" className="flex">
          <RadioGroupItem value="a" aria-label="A" />
          <RadioGroupItem value="b" aria-label="B" />
        </RadioGroup>
        <Slider defaultValue={[40]} className="w-40" aria-label="Volume" />
        <div className="w-72">
          <PhoneInput value="+5511987654321" onChange={() => undefined} aria-label="Telefone" />
        </div>
        <div className="w-64">
          <CurrencyInput value="123456" currency="BRL" onChange={() => undefined} aria-label="Valor" />
        </div>
      </Section>
      <Section title="Tabs">
        <Tabs defaultValue="one">
          <TabsList>
            <TabsTrigger value="one">Visão geral</TabsTrigger>
            <TabsTrigger value="two">Atividade</TabsTrigger>
          </TabsList>
          <TabsContent value="one" />
        </Tabs>
        <Tabs defaultValue="one">
          <TabsList variant="line">
            <TabsTrigger value="one">Visão geral</TabsTrigger>
            <TabsTrigger value="two">Atividade</TabsTrigger>
          </TabsList>
        </Tabs>
        <AnimatedTabs
          label="Visões"
          activeKey="list"
          onSelect={() => undefined}
          items={[
            { key: "board", label: "Kanban", icon: <LayoutGrid /> },
            { key: "list", label: "Lista", icon: <List /> },
            { key: "calendar", label: "Calendário", icon: <CalendarDays /> },
            { key: "off", label: "Em breve", disabled: true },
          ]}
        />
      </Section>
      <div className="grid grid-cols-3 gap-4">
        <Card>
          <CardHeader>
            <CardTitle>Cartão</CardTitle>
            <CardDescription>Conteúdo agrupado.</CardDescription>
          </CardHeader>
          <CardContent>
            <Table>
              <TableHeader>
                <TableRow>
                  <TableHead>Tarefa</TableHead>
                  <TableHead>Prazo</TableHead>
                </TableRow>
              </TableHeader>
              <TableBody>
                <TableRow>
                  <TableCell>Revisar</TableCell>
                  <TableCell>Hoje</TableCell>
                </TableRow>
              </TableBody>
            </Table>
          </CardContent>
        </Card>
        <div className="flex flex-col gap-3">
          <Alert>
            <Bell />
            <AlertTitle>Lembrete</AlertTitle>
            <AlertDescription>Reunião às 15h.</AlertDescription>
          </Alert>
          <Alert variant="destructive">
            <Bell />
            <AlertTitle>Falha ao salvar</AlertTitle>
            <AlertDescription>Tente de novo.</AlertDescription>
          </Alert>
        </div>
        <AnimatedEmpty icon={<Inbox />} title="Nada por aqui" description="Quando houver tarefas, elas aparecem aqui." />
      </div>
      <div className="grid grid-cols-3 gap-4">
        <OfflineContentNotice />
        <ViewSkeleton view="list" />
        <div className="flex items-center justify-center gap-4 rounded-2xl bg-brand p-4">
          <OxelLogoAnimated />
          <LogoFullW />
          <OxelIcon />
          <CheckmarkConclusion />
        </div>
      </div>
    </div>
  );
}

function Pickers() {
  return (
    <div data-testid="pickers" className="flex w-[1100px] items-start gap-4 bg-background p-6 text-foreground">
      <div className="rounded-xl border">
        <Calendar mode="range" numberOfMonths={1} month={new Date(2025, 2, 1)} selected={{ from: new Date(2025, 2, 10), to: new Date(2025, 2, 14) }} />
      </div>
      <div className="rounded-xl border py-3">
        <DateTimeRangePicker start={new Date(2025, 2, 10, 9, 30)} end={new Date(2025, 2, 12, 18, 0)} onChange={() => undefined} onClear={() => undefined} />
      </div>
      <div className="rounded-xl border bg-popover">
        <EmojiPicker onSelect={() => undefined} />
      </div>
      <ColorPicker defaultValue="#7c3aed">
        <div className="flex w-60 flex-col gap-3 rounded-xl border p-3">
          <ColorPickerArea />
          <ColorPickerHueSlider />
          <ColorPickerSwatch className="h-6 w-full" />
          <ColorPickerInput />
        </div>
      </ColorPicker>
    </div>
  );
}

afterEach(() => {
  cleanup();
  setTheme("light");
});

describe.each(THEMES)("the kit in the %s theme", (theme) => {
  it("draws the gallery", async () => {
    setTheme(theme);
    render(
      <KitFrame>
        <Gallery />
      </KitFrame>,
    );
    await shoot(`gallery-${theme}`, screen.getByTestId("gallery"));
    const background = getComputedStyle(screen.getByTestId("gallery")).backgroundColor;
    expect(background).toBe(theme === "dark" ? "rgb(24, 25, 27)" : "rgb(255, 255, 255)");
  });

  it("draws the pickers and the player", async () => {
    setTheme(theme);
    render(
      <KitFrame>
        <Pickers />
        <div data-testid="player" className="w-[480px] p-4">
          <MediaPlayer className="aspect-video">
            <MediaPlayerVideo />
            <MediaPlayerControls className="absolute inset-x-0 bottom-0">
              <MediaPlayerPlay />
              <MediaPlayerSeek />
              <MediaPlayerVolume />
              <MediaPlayerPlaybackSpeed />
              <MediaPlayerLoop />
              <MediaPlayerFullscreen />
            </MediaPlayerControls>
          </MediaPlayer>
        </div>
      </KitFrame>,
    );
    await shoot(`pickers-${theme}`, screen.getByTestId("pickers"));
    await shoot(`player-${theme}`, screen.getByTestId("player"));
  });
});

describe("layout", () => {
  it("sizes the buttons on the scale and rounds them fully", () => {
    render(
      <KitFrame>
        <Gallery />
      </KitFrame>,
    );
    const height = (id: string) => screen.getByTestId(id).getBoundingClientRect().height;
    expect([height("button-default"), height("button-sm"), height("button-lg"), height("button-icon")]).toEqual([36, 32, 40, 28]);
    const button = screen.getByTestId("button-default");
    expect(parseFloat(getComputedStyle(button).borderTopLeftRadius)).toBeGreaterThanOrEqual(button.getBoundingClientRect().height / 2);
  });

  it("draws light colours under force-light whatever the theme", () => {
    setTheme("dark", true);
    render(<div data-testid="surface" className="bg-background text-foreground dark:bg-red-500" />);
    expect(getComputedStyle(screen.getByTestId("surface")).backgroundColor).toBe("rgb(255, 255, 255)");
    expect(getComputedStyle(document.documentElement).getPropertyValue("--titlebar-color").trim()).toBe("#5a1880");
  });

  it("hosts toasts bottom right, 24 px from the edges, 320 px wide", async () => {
    render(<Toaster />);
    act(() => {
      toast.success("Tarefa criada", { description: "Ela já aparece no quadro.", duration: Infinity });
      toast.error("Não foi possível salvar", { duration: Infinity });
    });
    const toastElement = (await screen.findByText("Tarefa criada")).closest("[data-sonner-toast]") as HTMLElement;
    await new Promise((resolve) => setTimeout(resolve, 500));
    const host = toastElement.closest("[data-sonner-toaster]") as HTMLElement;
    const box = host.getBoundingClientRect();
    expect(toastElement.offsetWidth).toBe(320);
    expect([Math.round(window.innerWidth - box.right), Math.round(window.innerHeight - box.bottom)]).toEqual([24, 24]);
    const front = (await screen.findByText("Não foi possível salvar")).closest("[data-sonner-toast]") as HTMLElement;
    await page.screenshot({ path: `${SHOTS}/toast-light.png`, element: front });
    act(() => toast.dismiss());
  });
});
