// The enterprise's help page: the support channels (e-mail, the live chat of the support
// widget and the knowledge base).

import { BookOpen, Mail, MessageCircle } from "lucide-react";
import type { ReactNode } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { settings } from "../../core/settings";
import { PageHero } from "../../kit/page/PageHero";

const opensNewTab = (href: string) => /^https?:/i.test(href);

function ChannelCard({ icon, title, children, href }: { icon: ReactNode; title: string; children: ReactNode; href?: string }) {
  const body = (
    <>
      <span className="flex size-10 items-center justify-center rounded-full bg-primary/10 text-primary">{icon}</span>
      <h3 className="font-medium">{title}</h3>
      <div className="flex flex-col gap-1 text-sm text-muted-foreground">{children}</div>
    </>
  );
  const frame = "flex flex-col gap-3 rounded-xl border bg-card p-5";
  if (!href) return <div className={frame}>{body}</div>;
  const newTab = opensNewTab(href) ? { target: "_blank", rel: "noopener noreferrer" } : {};
  return (
    <a href={href} {...newTab} className={`${frame} transition-colors hover:bg-accent`}>
      {body}
    </a>
  );
}

export function HelpPage() {
  const { t } = useTranslation();
  return (
    <div className="flex flex-col">
      <PageHero title={t("help.title", "Ajuda")} />
      <div className="flex flex-col gap-6 px-4 pb-8 md:px-6">
        <section className="rounded-2xl bg-primary px-6 py-8 text-primary-foreground">
          <p className="text-xs font-medium tracking-wide uppercase opacity-80">{t("help.eyebrow", "Suporte")}</p>
          <h2 className="mt-1 font-display text-2xl font-semibold">{t("help.heading", "Como podemos ajudar?")}</h2>
          <p className="mt-1 text-sm opacity-90">{t("help.subheading", "Escolha um canal de atendimento abaixo")}</p>
        </section>
        <section className="flex flex-col gap-3">
          <h2 className="font-medium">{t("help.channels", "Canais de atendimento")}</h2>
          <div className="grid gap-4 md:grid-cols-3">
            <ChannelCard icon={<Mail aria-hidden className="size-5" />} title={t("help.email.title", "E-mail")} href={`mailto:${settings.support_email}`}>
              <span>{settings.support_email}</span>
            </ChannelCard>
            <ChannelCard icon={<MessageCircle aria-hidden className="size-5" />} title={t("help.chat.title", "Chat ao vivo")}>
              <span>{t("help.chat.hours", "Seg–Sex, 9h às 18h")}</span>
              <span className="text-xs">{t("help.chat.hint", "Clique no balão de chat no canto inferior direito da tela")}</span>
            </ChannelCard>
            <ChannelCard icon={<BookOpen aria-hidden className="size-5" />} title={t("help.kb.title", "Base de conhecimento")} href={settings.knowledge_base_url}>
              <span>{t("help.kb.subtitle", "Artigos e tutoriais")}</span>
            </ChannelCard>
          </div>
        </section>
      </div>
    </div>
  );
}
